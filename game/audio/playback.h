#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "game/audio/wake_signal.h"

namespace tarvolix {

// Where the mixer is heard: a sound server or a device, served by a thread of
// its own that opens, rests and reopens it. The window thread only asks
// (Wake) and reads what that thread reports; nothing here waits for it or for
// the sound server, but the destructor, which waits for the thread's current
// call to the server or device to return.
class Playback {
 public:
  enum class State : std::uint8_t {
    kStarting,  // not known yet
    kPlaying,   // sound can be heard
    kLost,      // gone, Reason() says why; tried again every few seconds
    kNoServer,  // the sound server was not there at the start: another way is wanted
    kEnded,     // the thread has finished: nothing plays, nothing waits
  };

  Playback() = default;
  virtual ~Playback() = default;

  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // A request waits in the mixer, or sound is wanted again. Never waits.
  virtual void Wake() = 0;

  State CurrentState() const { return state_.load(std::memory_order_acquire); }
  // Nothing is played: the stream or the device rests and its thread sleeps.
  bool Resting() const { return resting_.load(std::memory_order_acquire); }
  std::string Reason() const;

  // Readable once the state has changed, until TakeChanged.
  int ChangedFd() const { return changed_.Fd(); }
  void TakeChanged() { changed_.Take(); }

 protected:
  // From the playback's thread.
  void Report(State state, const std::string& reason = {});
  void SetResting(bool resting) { resting_.store(resting, std::memory_order_release); }

 private:
  std::atomic<State> state_{State::kStarting};
  std::atomic<bool> resting_{true};
  // Held only to copy the reason, never across a call to the server.
  mutable std::mutex reason_mutex_;
  std::string reason_;
  WakeSignal changed_;
};

}  // namespace tarvolix
