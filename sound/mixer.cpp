#include "sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace tarvolix {

namespace {

constexpr float kFullScale = 32767;
// After a peak the limiter's gain returns towards 1 with this time constant
// (50 ms at 48000 frames a second): slow enough not to pump audibly.
constexpr float kLimiterRelease = 1.0F / (0.05F * 48000);
// Within this of 1 the gain is 1 again: the steps above would never quite get
// there in single precision, and the last one is far too small to hear.
constexpr float kGainCloseToOne = 1e-4F;

}  // namespace

Mixer::Mixer(const SoundBank& bank, const MonotonicClock& clock) : bank_(bank), clock_(clock) {}

bool Mixer::Play(std::size_t sound) {
  if (sound >= bank_.size() || bank_[sound].empty()) return false;
  return requests_.Push({Request::Kind::kPlay, static_cast<std::uint16_t>(sound), clock_.Now()});
}

bool Mixer::StopAll() { return requests_.Push({Request::Kind::kStopAll, 0, clock_.Now()}); }

bool Mixer::Idle() const { return silent_after_.load(std::memory_order_acquire) == requests_.Pushed(); }

void Mixer::Render(std::span<std::int16_t> frames) noexcept {
  TakeRequests();
  while (!frames.empty()) {
    const std::size_t count = std::min(frames.size(), kChunkFrames);
    const std::span<float> mix(mix_.data(), count);
    std::fill(mix.begin(), mix.end(), 0.0F);
    MixVoices(mix);
    Limit(mix, frames.first(count));
    frames = frames.subspan(count);
  }
  NoteWhetherSilent();
  renders_.store(renders_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

int Mixer::VoicesPlaying() const noexcept {
  const auto playing = [](const Voice& v) { return v.samples != nullptr; };
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), playing) +
                          std::count_if(letting_go_.begin(), letting_go_.end(), playing));
}

void Mixer::NoteWhetherSilent() noexcept {
  const bool silent = VoicesPlaying() == 0;
  silent_after_.store(silent ? requests_.Popped() : kStillPlaying, std::memory_order_release);
}

void Mixer::TakeRequests() noexcept {
  while (const std::optional<Request> request = requests_.Pop()) Take(*request);
}

void Mixer::TakeRequestsNewerThan(std::chrono::nanoseconds age) noexcept {
  const MonotonicClock::time_point oldest = clock_.Now() - age;
  std::uint64_t too_old = 0;
  while (const std::optional<Request> request = requests_.Pop()) {
    if (request->kind == Request::Kind::kPlay && request->asked < oldest) {
      ++too_old;
    } else {
      Take(*request);
    }
  }
  if (too_old != 0) too_old_.store(too_old_.load(std::memory_order_relaxed) + too_old, std::memory_order_release);
  NoteWhetherSilent();
}

void Mixer::Take(const Request& request) noexcept {
  if (request.kind == Request::Kind::kPlay) {
    Start(request.sound);
  } else {
    FadeOutAll();
  }
}

void Mixer::DropWaitingRequests() noexcept {
  while (requests_.Pop()) {
  }
  FadeOutAll();
}

void Mixer::FadeOutAll() noexcept {
  for (Voice& voice : voices_) {
    if (voice.samples != nullptr && voice.fade_left == 0) voice.fade_left = kFadeFrames;
  }
}

void Mixer::Start(std::size_t sound) noexcept {
  Voice& voice = FreeOrOldestVoice();
  if (voice.samples != nullptr) LetGo(voice);
  const std::vector<float>& samples = bank_[sound];
  voice = Voice{samples.data(), samples.size(), 0, voices_started_++, 0};
}

void Mixer::LetGo(const Voice& voice) noexcept {
  Voice* slot = &letting_go_[0];
  for (Voice& fading : letting_go_) {
    if (fading.samples == nullptr) {
      slot = &fading;
      break;
    }
    if (fading.fade_left < slot->fade_left) slot = &fading;
  }
  *slot = voice;
  if (slot->fade_left == 0) slot->fade_left = kFadeFrames;
}

// A new sound takes a free voice, or else the one that started longest ago.
Mixer::Voice& Mixer::FreeOrOldestVoice() noexcept {
  Voice* oldest = &voices_[0];
  for (Voice& voice : voices_) {
    if (voice.samples == nullptr) return voice;
    if (voice.started < oldest->started) oldest = &voice;
  }
  return *oldest;
}

void Mixer::MixVoices(std::span<float> mix) noexcept {
  for (Voice& voice : voices_) {
    if (voice.samples != nullptr) AddVoice(voice, mix);
  }
  for (Voice& voice : letting_go_) {
    if (voice.samples != nullptr) AddVoice(voice, mix);
  }
}

void Mixer::AddVoice(Voice& voice, std::span<float> mix) noexcept {
  const std::size_t count = std::min(mix.size(), voice.length - voice.position);
  const float* samples = voice.samples + voice.position;
  if (voice.fade_left == 0) {
    for (std::size_t i = 0; i < count; ++i) mix[i] += samples[i];
    voice.position += count;
  } else {
    std::size_t i = 0;
    for (; i < count && voice.fade_left > 0; ++i, --voice.fade_left) {
      mix[i] += samples[i] * static_cast<float>(voice.fade_left) / kFadeFrames;
    }
    voice.position += i;
    if (voice.fade_left == 0) voice.position = voice.length;
  }
  if (voice.position >= voice.length) voice = Voice{};
}

// Any number of loud voices together stay below the ceiling: where the mix
// would pass it, the gain drops at once to just reach it, then recovers
// slowly. The last clamp only guards against rounding.
void Mixer::Limit(std::span<const float> mix, std::span<std::int16_t> out) noexcept {
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const float level = std::abs(mix[i]);
    limiter_gain_ += (1.0F - limiter_gain_) * kLimiterRelease;
    if (1.0F - limiter_gain_ < kGainCloseToOne) limiter_gain_ = 1.0F;
    if (level * limiter_gain_ > kCeiling) limiter_gain_ = kCeiling / level;
    const float sample = std::clamp(mix[i] * limiter_gain_, -1.0F, 1.0F);
    out[i] = static_cast<std::int16_t>(std::lrint(sample * kFullScale));
  }
}

}  // namespace tarvolix
