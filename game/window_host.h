#pragma once

#include <functional>
#include <string_view>

#include "play/host.h"

class QWidget;

namespace tarvolix {

class WindowClock;

// What the game gets from the window: the clocks, the modal information box
// and the waiting that keeps the window alive.
class WindowHost final : public Host {
 public:
  // The window shows the canvas; it and the clock must outlive the host.
  WindowHost(QWidget& window, WindowClock& clock);

  double SecondsSinceMidnight() override;
  // The clock of the day.
  double LevelSeed() override;
  double MonotonicSeconds() override;
  // Shows the canvas as drawn so far beneath the box.
  void ShowInformation(std::string_view text) override;
  // Runs the window's event loop for the time given; returns early only when
  // the loop is told to quit.
  void HandleEventsFor(double seconds) override;

  // Hands each event the game reports to the window's handler, at once.
  void Report(TickEvent event) override;

  // What the window does with an event the game reports (plays its sound).
  void OnReport(std::function<void(TickEvent)> handler) { on_report_ = std::move(handler); }

 private:
  QWidget& window_;
  WindowClock& clock_;
  std::function<void(TickEvent)> on_report_;
};

}  // namespace tarvolix
