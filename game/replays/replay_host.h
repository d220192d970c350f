#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include "play/host.h"

class QEventLoop;
class QWidget;

namespace tarvolix {

class WindowClock;

// What a replay's game gets from the window. The level-end message is shown
// over the field for two seconds instead of a box; the GAME OVER wait lasts
// as in play. Once hurried (the replay is being ended) every wait ends at
// once: its time passes on the monotonic clock without waiting.
class ReplayHost final : public Host {
 public:
  static constexpr double kMessageSeconds = 2;

  // The window shows the canvas; it and the clock must outlive the host.
  ReplayHost(QWidget& window, WindowClock& clock);

  double SecondsSinceMidnight() override;
  // The clock of the day: a replayed game answers its seeds with the
  // recorded ones before they are asked of this host.
  double LevelSeed() override;
  double MonotonicSeconds() override;
  // Shows the text over the field for two seconds, the canvas beneath it.
  void ShowInformation(std::string_view text) override;
  void HandleEventsFor(double seconds) override;
  void Report(TickEvent event) override;

  // What the window does with an event the game reports (plays its sound).
  void OnReport(std::function<void(TickEvent)> handler) { on_report_ = std::move(handler); }

  // The message shown over the field now; empty when none is.
  const QString& Message() const { return message_; }

  // Ends the running wait and every later one at once.
  void Hurry();

 private:
  // Runs the window's events for the time given, or until hurried.
  void Wait(double seconds);

  QWidget& window_;
  WindowClock& clock_;
  // The waits that were skipped once hurried.
  double skipped_ = 0;
  bool hurried_ = false;
  QEventLoop* waiting_ = nullptr;
  QString message_;
  std::function<void(TickEvent)> on_report_;
};

}  // namespace tarvolix
