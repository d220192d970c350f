#include "audio/sound_output.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QSocketNotifier>

#include "audio/pulse_playback.h"
#include "audio/sdl_playback.h"
#include "mixer.h"
#include "sdl/sdl_services.h"

namespace tarvolix {

namespace {

// The sound server's own client serves it, unless SDL_AUDIODRIVER names
// another of SDL's drivers.
bool ServerClientWanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver == nullptr || std::string_view(driver).empty() || std::string_view(driver) == "pulseaudio";
}

}  // namespace

SoundOutput::SoundOutput(SdlServices& sdl, bool muted) : sdl_(sdl), muted_(muted) {}

// The playback's thread goes before the mixer it renders.
SoundOutput::~SoundOutput() {
  delete changes_;
  playback_.reset();
}

void SoundOutput::Start() {
  if (started_) return;
  started_ = true;
  sounds_ = MakeGameSounds();
  if (!sounds_.error.empty()) return SayWithoutSound(sounds_.error);
  mixer_ = std::make_unique<Mixer>(sounds_.bank);
  if (ServerClientWanted()) {
    Use(std::make_unique<PulsePlayback>(*mixer_));
  } else {
    UseSdl();
  }
}

void SoundOutput::UseSdl() {
  if (const std::optional<std::string> error = sdl_.StartAudio()) return SayWithoutSound(*error);
  Use(std::make_unique<SdlPlayback>(*mixer_));
}

void SoundOutput::Use(std::unique_ptr<Playback> playback) {
  // This may run from the notifier's own signal: it goes later, heard no more.
  if (changes_ != nullptr) {
    changes_->setEnabled(false);
    changes_->deleteLater();
    changes_ = nullptr;
  }
  playback_ = std::move(playback);
  if (!playback_) return;
  changes_ = new QSocketNotifier(playback_->ChangedFd(), QSocketNotifier::Read, this);
  connect(changes_, &QSocketNotifier::activated, this, &SoundOutput::PlaybackChanged);
}

void SoundOutput::PlaybackChanged() {
  playback_->TakeChanged();
  switch (playback_->CurrentState()) {
    case Playback::State::kStarting: break;
    case Playback::State::kPlaying:
      if (said_without_) std::fputs("tarvolix: sound is back\n", stderr);
      said_without_ = false;
      break;
    case Playback::State::kLost:
      if (!said_without_) SayWithoutSound(playback_->Reason());
      break;
    case Playback::State::kNoServer:
      // Without a server SDL may still find a device of its own (ALSA's).
      Use(nullptr);
      UseSdl();
      break;
  }
}

void SoundOutput::SayWithoutSound(const std::string& reason) {
  std::fprintf(stderr, "tarvolix: playing without sound: %s\n", reason.c_str());
  said_without_ = true;
}

bool SoundOutput::Available() const {
  return playback_ && playback_->CurrentState() == Playback::State::kPlaying;
}

bool SoundOutput::Resting() const { return !Available() || (playback_->Resting() && mixer_->Idle()); }

bool SoundOutput::Silent() const { return Muted() || paused_; }

void SoundOutput::Play(SoundId sound) {
  if (Silent() || !playback_) return;
  // While the sound is gone a request only says that sound is wanted.
  if (Available() && !mixer_->Play(static_cast<std::size_t>(sound))) return;
  playback_->Wake();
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
  if (Resting()) return;
  if (mixer_->StopAll()) playback_->Wake();
}

}  // namespace tarvolix
