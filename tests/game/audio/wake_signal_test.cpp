/*
 * Checks that two Raise calls from another thread make the WakeSignal's descriptor readable to
 * poll, and that one Take consumes both and leaves it unreadable.
 */
#include <gtest/gtest.h>

#include <poll.h>

#include <thread>

#include "game/audio/wake_signal.h"

namespace tarvolix {

TEST(WakeSignalTest, ARaiseFromAnotherThreadWakesASleeperOnceForAllRaisesBefore) {
  WakeSignal signal;
  EXPECT_FALSE(signal.Take()) << "nothing raised yet, and taking does not wait";
  std::thread raiser([&] {
    signal.Raise();
    signal.Raise();
  });
  pollfd sleeper{signal.Fd(), POLLIN, 0};
  EXPECT_EQ(poll(&sleeper, 1, 5000), 1);
  raiser.join();
  EXPECT_TRUE(signal.Take());
  EXPECT_FALSE(signal.Take()) << "both raises taken at once";
  EXPECT_EQ(poll(&sleeper, 1, 0), 0);
}

}  // namespace tarvolix
