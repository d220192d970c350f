/*
 * Publishes the playback thread's state and reason to readers on other threads.
 */
#include "game/audio/playback.h"

namespace tarvolix {

std::string Playback::Reason() const {
  const std::lock_guard<std::mutex> lock(reason_mutex_);
  return reason_;
}

void Playback::Report(State state, const std::string& reason) {
  {
    const std::lock_guard<std::mutex> lock(reason_mutex_);
    reason_ = reason;
  }
  // Stored after the reason, so a reader that sees this state finds its reason.
  state_.store(state, std::memory_order_release);
  changed_.Raise();
}

}  // namespace tarvolix
