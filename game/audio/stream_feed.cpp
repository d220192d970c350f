#include "game/audio/stream_feed.h"

#include <algorithm>

#include "sound/synthesizer.h"

namespace tarvolix {

namespace {

using std::chrono::milliseconds;

// After this much silence written (200 ms heard, past the latency) what was
// heard last has long left the server, and the stream rests.
constexpr std::size_t kRestAfterFrames = kSampleRate * 250 / 1000;
// The server asked for nothing for this long while the stream ran: it was
// held up, and what still plays would be heard late (the sounds asked for
// meanwhile are too old by now to be started).
constexpr milliseconds kStalled{250};

}  // namespace

StreamFeed::StreamFeed(Mixer& mixer) : mixer_(mixer) {}

void StreamFeed::Started() noexcept {
  resting_ = false;
  silent_frames_ = 0;
  lead_left_ = 0;
  last_request_ = mixer_.Clock().Now();
  mixer_.DropWaitingRequests();
  mixer_.Render(unheard_);
}

void StreamFeed::Stopped() noexcept {
  resting_ = true;
  lead_left_ = 0;
}

bool StreamFeed::Wake() noexcept {
  mixer_.TakeRequestsNewerThan(kFreshFor);
  if (mixer_.Idle()) return false;
  resting_ = false;
  silent_frames_ = 0;
  lead_left_ = lead_frames_;
  last_request_ = mixer_.Clock().Now();
  return true;
}

void StreamFeed::Requested() noexcept {
  const MonotonicClock::time_point now = mixer_.Clock().Now();
  if (now - last_request_ > kStalled) mixer_.FadeOutAll();
  last_request_ = now;
}

// The lead silence stays owed until it is written: the server may ask for
// nothing at all when the stream wakes, and only later for all of it.
void StreamFeed::Fill(std::span<std::int16_t> frames) noexcept {
  mixer_.TakeRequestsNewerThan(kFreshFor);
  const std::size_t silent = std::min(lead_left_, frames.size());
  std::fill_n(frames.begin(), silent, std::int16_t{0});
  lead_left_ -= silent;
  mixer_.Render(frames.subspan(silent));
  silent_frames_ = mixer_.Idle() ? silent_frames_ + frames.size() : 0;
}

bool StreamFeed::Rest() noexcept {
  if (resting_ || silent_frames_ < kRestAfterFrames) return false;
  resting_ = true;
  return true;
}

}  // namespace tarvolix
