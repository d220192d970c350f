#include <gtest/gtest.h>

#include <QEventLoop>

#include "game/base/window_clock.h"

namespace tarvolix {

TEST(SystemClockTest, ReadsSecondsOfTheDay) {
  SystemClock clock;
  const double seconds = clock.SecondsSinceMidnight();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
}

// A wait lasts at least its time on the monotonic clock.
TEST(SystemClockTest, WaitRunsItsTimeOnTheMonotonicClock) {
  SystemClock clock;
  QEventLoop loop;
  const double before = clock.MonotonicSeconds();
  clock.RunFor(loop, 0.05);
  EXPECT_GE(clock.MonotonicSeconds() - before, 0.05);
}

}  // namespace tarvolix
