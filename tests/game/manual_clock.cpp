/*
 * Runs each wait as a nested event loop with a fixed end; a zero-delay timer inside it calls the
 * test's hook and then, unless waits are held, advances time to that end, which quits the loop.
 */
#include "tests/game/manual_clock.h"

#include <algorithm>

#include <QEventLoop>
#include <QTimer>

namespace tarvolix {

void ManualClock::RunFor(QEventLoop& loop, double seconds) {
  const double until = now_ + std::max(seconds, 0.0);
  waits_.push_back({&loop, until});
  QTimer::singleShot(0, &loop, [this, seconds, until] {
    if (on_wait_) on_wait_(seconds);
    // The hook or a nested wait may already have moved the time past the end, and the clamp keeps
    // the time from going back.
    if (!hold_waits_) Advance(std::max(until - now_, 0.0));
  });
  loop.exec();
  waits_.erase(std::find_if(waits_.begin(), waits_.end(), [&](const Wait& wait) { return wait.loop == &loop; }));
}

void ManualClock::Advance(double seconds) {
  now_ += seconds;
  EndWaitsReached();
}

void ManualClock::EndWaitsReached() {
  for (const Wait& wait : waits_) {
    if (wait.until <= now_) wait.loop->quit();
  }
}

}  // namespace tarvolix
