#pragma once

#include <string_view>

#include <QString>

#include "game/base/clocked_host.h"

class QEventLoop;
class QWidget;

namespace tarvolix {

class WindowClock;

// What a replay's game gets from the window. The level-end message is shown
// over the field for two seconds instead of a box; the GAME OVER wait lasts
// as in play. Once hurried (the replay is being ended) every wait ends at
// once: its time passes on the monotonic clock without waiting.
class ReplayHost final : public ClockedHost {
 public:
  static constexpr double kMessageSeconds = 2;

  // The window shows the canvas; it and the clock must outlive the host.
  ReplayHost(QWidget& window, WindowClock& clock);

  // The window's clock and the waits skipped once hurried.
  double MonotonicSeconds() override;
  // Shows the text over the field for two seconds, the canvas beneath it.
  void ShowInformation(std::string_view text) override;
  void HandleEventsFor(double seconds) override;

  // The message shown over the field now; empty when none is.
  const QString& Message() const { return message_; }

  // Ends the running wait and every later one at once.
  void Hurry();

 private:
  // Runs the window's events for the time given, or until hurried.
  void Wait(double seconds);

  QWidget& window_;
  // The waits that were skipped once hurried.
  double skipped_ = 0;
  bool hurried_ = false;
  QEventLoop* waiting_ = nullptr;
  QString message_;
};

}  // namespace tarvolix
