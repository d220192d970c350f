#pragma once

#include <functional>

#include "play/host.h"

namespace tarvolix {

class WindowClock;

// What the window's hosts (the game's and a replay's) answer alike: the
// clocks, read from the window's clock, and the events the game reports,
// handed to the window at once.
class ClockedHost : public Host {
 public:
  double SecondsSinceMidnight() override;
  // The clock of the day. A replayed game answers its seeds with the recorded
  // ones before they are asked of its host.
  double LevelSeed() override;
  double MonotonicSeconds() override;
  void Report(TickEvent event) override;

  // What the window does with an event the game reports (plays its sound).
  void OnReport(std::function<void(TickEvent)> handler) { on_report_ = std::move(handler); }

 protected:
  // The clock must outlive the host.
  explicit ClockedHost(WindowClock& clock) : clock_(clock) {}

  WindowClock& Clock() const { return clock_; }

 private:
  WindowClock& clock_;
  std::function<void(TickEvent)> on_report_;
};

}  // namespace tarvolix
