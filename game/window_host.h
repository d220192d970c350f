#pragma once

#include <string_view>

#include "game/base/clocked_host.h"

class QWidget;

namespace tarvolix {

class WindowClock;

// What the game gets from the window: the clocks, the modal information box
// and the waiting that keeps the window alive.
class WindowHost final : public ClockedHost {
 public:
  // The window shows the canvas; it and the clock must outlive the host.
  WindowHost(QWidget& window, WindowClock& clock);

  // Shows the canvas as drawn so far beneath the box.
  void ShowInformation(std::string_view text) override;
  // Runs the window's event loop for the time given; returns early only when
  // the loop is told to quit.
  void HandleEventsFor(double seconds) override;

 private:
  QWidget& window_;
};

}  // namespace tarvolix
