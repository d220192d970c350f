#pragma once

#include <functional>
#include <vector>

#include "game/base/window_clock.h"

namespace tarvolix {

// A clock the test moves on itself. Its time stands still until advanced;
// a wait ends when the time reaches its end. Each wait first handles what is
// pending at its start and lets the test look in; then, unless waits are
// held, the time jumps to its end.
class ManualClock final : public WindowClock {
 public:
  // The clock of the day starts at noon, far from midnight.
  static constexpr double kStartOfDay = 12 * 3600.0;

  double SecondsSinceMidnight() override { return kStartOfDay + now_; }
  double MonotonicSeconds() override { return now_; }
  void RunFor(QEventLoop& loop, double seconds) override;

  // Waits end only when Advance reaches them.
  void HoldWaits() { hold_waits_ = true; }
  // Runs at the start of every wait, inside it, with the wait's length.
  void OnWait(std::function<void(double seconds)> look) { on_wait_ = std::move(look); }
  // Moves the time on; every wait whose end it reaches ends.
  void Advance(double seconds);
  // A wait is under way.
  bool Waiting() const { return !waits_.empty(); }

 private:
  struct Wait {
    QEventLoop* loop;
    double until;
  };

  void EndWaitsReached();

  double now_ = 0;
  bool hold_waits_ = false;
  std::function<void(double)> on_wait_;
  std::vector<Wait> waits_;
};

}  // namespace tarvolix
