#pragma once

#include <functional>
#include <string_view>

#include <QElapsedTimer>

#include "host.h"

class QWidget;

namespace tarvolix {

// What the game gets from the window: the clocks, the modal information box
// and the waiting that keeps the window alive.
class WindowHost final : public Host {
 public:
  // The window shows the canvas; it must outlive the host.
  explicit WindowHost(QWidget& window);

  double SecondsSinceMidnight() override;
  // Seconds since the host was made, on the system's monotonic clock.
  double MonotonicSeconds() override;
  // Shows the canvas as drawn so far beneath the box.
  void ShowInformation(std::string_view text) override;
  // Runs the window's event loop for the time given; returns early only when
  // the loop is told to quit.
  void HandleEventsFor(double seconds) override;

  // Runs first whenever the game hands over to the window in the middle of a
  // tick (the box, the wait), so the window can show what the tick reported so far.
  void SetBeforeWait(std::function<void()> before_wait) { before_wait_ = std::move(before_wait); }

 private:
  void BeforeWait() const {
    if (before_wait_) before_wait_();
  }

  QWidget& window_;
  QElapsedTimer since_made_;
  std::function<void()> before_wait_;
};

}  // namespace tarvolix
