#include "audio/sound_output.h"

#include <algorithm>
#include <cstdio>

#include <QTimer>

#include "mixer.h"
#include "sdl/sdl_services.h"
#include "synthesizer.h"

namespace tarvolix {

namespace {

using std::chrono::milliseconds;

// A sound has left the mixer a few buffers after it was asked for; checking
// for quiet this much after its end rarely finds it still playing.
constexpr milliseconds kRenderMargin{40};
// Checked again this often while something still plays.
constexpr milliseconds kRecheck{20};
// A device just opened renders this many buffers before its first rest (see SoundDevice::Open).
constexpr std::uint64_t kStartingBuffers = 4;
// A device that has not rendered its sounds after this long does not play.
constexpr milliseconds kNeverQuiet{5000};

milliseconds LengthOf(const std::vector<float>& samples) {
  return milliseconds(static_cast<long>(samples.size() * 1000 / kSampleRate));
}

}  // namespace

SoundOutput::SoundOutput(SdlServices& sdl, bool muted) : sdl_(sdl), rest_timer_(new QTimer(this)), muted_(muted) {
  rest_timer_->setSingleShot(true);
  connect(rest_timer_, &QTimer::timeout, this, &SoundOutput::RestIfQuiet);
}

SoundOutput::~SoundOutput() { device_.Close(); }

void SoundOutput::Start() {
  if (started_) return;
  started_ = true;
  if (const std::optional<std::string> error = sdl_.StartAudio()) return GiveUp(*error);
  sounds_ = MakeGameSounds();
  if (!sounds_.error.empty()) return GiveUp(sounds_.error);
  mixer_ = std::make_unique<Mixer>(sounds_.bank);
  if (const std::optional<std::string> error = device_.Open(*mixer_)) return GiveUp(*error);
  RestWhenQuietAt(Clock::now());
}

void SoundOutput::GiveUp(const std::string& reason) {
  std::fprintf(stderr, "tarvolix: playing without sound: %s\n", reason.c_str());
  device_.Close();
}

bool SoundOutput::Silent() const { return !Available() || Muted() || paused_; }

void SoundOutput::Play(SoundId sound) {
  if (Silent()) return;
  const auto index = static_cast<std::size_t>(sound);
  if (!mixer_->Play(index)) return;
  device_.Wake();
  RestWhenQuietAt(Clock::now() + LengthOf(sounds_.bank[index]));
}

void SoundOutput::SetMuted(bool muted) {
  muted_ = muted;
  if (muted_) FadeOut();
}

void SoundOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (paused_) FadeOut();
}

void SoundOutput::FadeOut() {
  if (!Available() || device_.Resting()) return;
  mixer_->StopAll();
  quiet_at_ = Clock::now();
  RestWhenQuietAt(quiet_at_);
}

void SoundOutput::RestWhenQuietAt(Clock::time_point quiet) {
  quiet_at_ = std::max(quiet_at_, quiet);
  const auto wait = std::chrono::ceil<milliseconds>(quiet_at_ - Clock::now()) + kRenderMargin;
  rest_timer_->start(std::max(wait, kRecheck));
}

void SoundOutput::RestIfQuiet() {
  if (!Available() || device_.Resting()) return;
  if (device_.Lost()) return GiveUp("the sound device stopped");
  if (mixer_->Idle() && mixer_->Renders() >= kStartingBuffers) {
    device_.Rest();
  } else if (Clock::now() - quiet_at_ > kNeverQuiet) {
    GiveUp("the sound device does not play");
  } else {
    rest_timer_->start(kRecheck);
  }
}

}  // namespace tarvolix
