#include "game/base/window_clock.h"

#include <algorithm>
#include <cmath>

#include <QEventLoop>
#include <QTime>
#include <QTimer>

namespace tarvolix {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kNanosecondsPerSecond = 1e9;
}  // namespace

SystemClock::SystemClock() { since_made_.start(); }

double SystemClock::SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / kMillisecondsPerSecond;
}

double SystemClock::MonotonicSeconds() {
  return static_cast<double>(since_made_.nsecsElapsed()) / kNanosecondsPerSecond;
}

void SystemClock::RunFor(QEventLoop& loop, double seconds) {
  // A nested loop sleeps until an event comes, where processEvents() in a loop would spin a core.
  const auto milliseconds = static_cast<int>(std::lround(std::max(seconds, 0.0) * kMillisecondsPerSecond));
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tarvolix
