#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/mixer.h"

namespace tarvolix {

// What the sound server's stream is given, apart from the server and its
// library, so that the order of the server's events can be driven without
// one: the mixer's frames, the silence before a sound that wakes the stream,
// the requests too old to be played, and when the stream may rest.
//
// Everything here runs on the playback's thread; nothing allocates, locks or
// waits.
class StreamFeed {
 public:
  // A sound asked for longer ago than this when the server is ready for it is
  // dropped: two of the game's frames. Heard any later it would no longer go
  // with what the picture shows (after a stalled server, seconds later).
  static constexpr std::chrono::milliseconds kFreshFor{40};

  // The mixer must outlive the feed.
  explicit StreamFeed(Mixer& mixer);

  // A new stream runs: it plays silence until its first rest. What was asked
  // for or still sounded when the last one went is stale by now.
  void Started() noexcept;
  // The stream went with its server.
  void Stopped() noexcept;

  // Silence written before a sound that wakes the stream: as much as the
  // sink plays ahead, or the start of the sound is lost.
  void SetLead(std::size_t frames) noexcept { lead_frames_ = frames; }

  // The stream rests (corked and emptied); the server asks nothing of it.
  bool Resting() const noexcept { return resting_; }
  // A sound waits while the stream rests.
  bool WakeWanted() const noexcept { return resting_ && !mixer_.Idle(); }
  // The server has answered while the stream rests. Drops the sounds asked
  // for too long ago; true when a sound is left, and the stream is to run
  // again: its next frames, however the server asks for them, are the lead
  // silence and then the sound.
  bool Wake() noexcept;

  // The server asks for more while the stream runs. After a long wait for it
  // (the server was held up) what still plays fades out.
  void Requested() noexcept;
  // The next frames of the stream.
  void Fill(std::span<std::int16_t> frames) noexcept;
  // After enough silence written the stream rests, from now on: what was
  // heard last has left the server.
  bool Rest() noexcept;

 private:
  Mixer& mixer_;
  bool resting_ = true;
  // Frames of silence written since the last sound.
  std::size_t silent_frames_ = 0;
  std::size_t lead_frames_ = 0;
  // Of the lead silence, what is still to be written before the sound.
  std::size_t lead_left_ = 0;
  MonotonicClock::time_point last_request_{};
  // Where what still sounded when a stream went plays out unheard.
  std::array<std::int16_t, Mixer::kFadeFrames> unheard_{};
};

}  // namespace tarvolix
