#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/monotonic_clock.h"
#include "sound/spsc_queue.h"

namespace tarvolix {

// The samples of every sound that can be played, by number.
using SoundBank = std::vector<std::vector<float>>;

// Plays sounds from a bank on a fixed set of voices. One thread (the
// window's) asks for sounds; another (the audio callback's) renders them.
// Rendering never allocates, locks, waits or logs: requests reach it through
// a fixed queue, each with the time it was made, and its state is fixed in
// size.
class Mixer {
 public:
  static constexpr int kVoices = 8;
  static constexpr std::size_t kQueueSize = 64;
  // The limiter holds the output below this level (about -1 dB of full scale).
  static constexpr float kCeiling = 0.89F;
  // A stopped voice, or one taken for a new sound, fades out over 5 ms, so
  // neither clicks.
  static constexpr int kFadeFrames = 240;

  // The bank and the clock must outlive the mixer, and the bank stay as it is.
  explicit Mixer(const SoundBank& bank, const MonotonicClock& clock = MonotonicClock::System());

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Where the time of each request is read.
  const MonotonicClock& Clock() const { return clock_; }

  // The requesting side. Each returns false when the request was dropped:
  // no such sound, or the queue is full.
  bool Play(std::size_t sound);
  // Fades out every voice playing.
  bool StopAll();
  // True once rendering has taken every request made so far and every voice
  // has ended: from then on it renders only silence.
  bool Idle() const;

  // The rendering side, after the output stalled: requests still waiting are
  // stale by now and are dropped, and what plays fades out.
  void DropWaitingRequests() noexcept;
  // The rendering side: every voice playing fades out.
  void FadeOutAll() noexcept;
  // The rendering side: takes the requests waiting, but a sound asked for
  // longer ago than the age given is dropped unplayed (a stop still counts).
  // Idle says at once whether anything is left to play.
  void TakeRequestsNewerThan(std::chrono::nanoseconds age) noexcept;
  // Sounds dropped so far as too old, readable from any thread.
  std::uint64_t RequestsTooOld() const { return too_old_.load(std::memory_order_acquire); }

  // The rendering side: the next frames of the mix, one channel.
  void Render(std::span<std::int16_t> frames) noexcept;
  // Voices sounding after the last Render, those fading out included (the
  // rendering thread's view).
  int VoicesPlaying() const noexcept;
  // Requests rendering has taken so far, readable from any thread: a request
  // is taken at the start of the Render that plays its first samples.
  std::uint64_t RequestsTaken() const { return requests_.Popped(); }
  // How many times Render has run, readable from any thread.
  std::uint64_t Renders() const { return renders_.load(std::memory_order_acquire); }

 private:
  struct Request {
    enum class Kind : std::uint8_t { kPlay, kStopAll };
    Kind kind = Kind::kPlay;
    std::uint16_t sound = 0;
    MonotonicClock::time_point asked{};
  };

  struct Voice {
    const float* samples = nullptr;  // none: the voice is free
    std::size_t length = 0;
    std::size_t position = 0;
    std::uint64_t started = 0;  // voices started before it, ever: the lowest is the oldest
    int fade_left = 0;          // frames of a fade-out still to go; 0: not fading
  };

  static constexpr std::size_t kChunkFrames = 512;
  static constexpr std::uint64_t kStillPlaying = ~std::uint64_t{0};

  void TakeRequests() noexcept;
  void Take(const Request& request) noexcept;
  // Sets the idle signal from the voices sounding now.
  void NoteWhetherSilent() noexcept;
  void Start(std::size_t sound) noexcept;
  Voice& FreeOrOldestVoice() noexcept;
  // Lets a voice taken for a new sound fade out in a voice of its own.
  void LetGo(const Voice& voice) noexcept;
  void MixVoices(std::span<float> mix) noexcept;
  void AddVoice(Voice& voice, std::span<float> mix) noexcept;
  void Limit(std::span<const float> mix, std::span<std::int16_t> out) noexcept;

  const SoundBank& bank_;
  const MonotonicClock& clock_;
  SpscQueue<Request, kQueueSize> requests_;
  std::array<Voice, kVoices> voices_{};
  // Voices taken for a new sound, fading out; as many as can be taken within
  // one fade, and beyond that the quietest fade is cut.
  std::array<Voice, kVoices> letting_go_{};
  std::uint64_t voices_started_ = 0;
  float limiter_gain_ = 1;
  std::array<float, kChunkFrames> mix_{};
  // How many requests rendering had taken when it last found every voice
  // ended, or kStillPlaying: the idle signal, written by rendering only.
  std::atomic<std::uint64_t> silent_after_{0};
  std::atomic<std::uint64_t> renders_{0};
  std::atomic<std::uint64_t> too_old_{0};
};

}  // namespace tarvolix
