/*
 * Hosts a replayed game on the window's clock. Waits run the window's events through
 * WindowClock::RunFor, and Hurry ends the running wait. Every later wait then becomes seconds
 * added to the monotonic clock.
 */
#include "game/replays/replay_host.h"

#include <algorithm>

#include <QEventLoop>
#include <QWidget>

#include "game/base/window_clock.h"

namespace tarvolix {

ReplayHost::ReplayHost(QWidget& window, WindowClock& clock) : ClockedHost(clock), window_(window) {}

double ReplayHost::MonotonicSeconds() { return ClockedHost::MonotonicSeconds() + skipped_; }

void ReplayHost::ShowInformation(std::string_view text) {
  if (hurried_) return;
  message_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  Wait(kMessageSeconds);
  message_.clear();
  window_.update();
}

void ReplayHost::HandleEventsFor(double seconds) {
  if (hurried_) {
    // Negative waits add nothing, so the monotonic clock never goes back.
    skipped_ += std::max(seconds, 0.0);
    return;
  }
  Wait(seconds);
}

void ReplayHost::Hurry() {
  hurried_ = true;
  // Quitting the running loop makes Wait return now.
  if (waiting_ != nullptr) waiting_->quit();
}

void ReplayHost::Wait(double seconds) {
  window_.update();
  QEventLoop loop;
  waiting_ = &loop;
  Clock().RunFor(loop, seconds);
  waiting_ = nullptr;
}

}  // namespace tarvolix
