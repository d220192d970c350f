/*
 * Runs the game's sound on the window's thread. Start builds the sounds and the mixer and picks a
 * playback. A QSocketNotifier on each playback's fd calls PlaybackChanged, which switches between
 * the server's client and SDL's drivers. While SDL serves for want of a server, a ServerWatch's fd
 * calls ServerFound.
 */
#include "game/audio/sound_output.h"

#include <cstdio>
#include <cstdlib>

#include <QSocketNotifier>

#include "game/audio/pulse_playback.h"
#include "game/audio/sdl_playback.h"
#include "game/audio/server_watch.h"
#include "game/audio/sound_driver_choice.h"
#include "game/sdl/sdl_services.h"
#include "sound/mixer.h"

namespace tarvolix {

namespace {

// A notifier whose own signal may be running: it goes later, heard no more.
void Retire(QSocketNotifier*& notifier) {
  // Disabling stops further activations, and deleteLater defers the deletion to the event loop, so
  // a notifier inside its own signal is not destroyed under it; the nulled pointer makes a second
  // Retire do nothing.
  if (notifier == nullptr) return;
  notifier->setEnabled(false);
  notifier->deleteLater();
  notifier = nullptr;
}

}  // namespace

SoundOutput::SoundOutput(SdlServices& sdl, bool muted) : sdl_(sdl), muted_(muted) {}

// The playback's thread goes before the mixer it renders.
SoundOutput::~SoundOutput() {
  // Each notifier goes before the object whose fd it watches.
  delete found_;
  watch_.reset();
  delete changes_;
  playback_.reset();
}

void SoundOutput::Start() {
  if (started_) return;
  started_ = true;
  sounds_ = MakeGameSounds();
  // mixer_ and playback_ stay null; Play and FadeOut return early because playback_ is null, so
  // the missing mixer is never reached.
  if (!sounds_.error.empty()) return SayWithoutSound(sounds_.error);
  mixer_ = std::make_unique<Mixer>(sounds_.bank);
  // An unset variable gives nullptr, which chooses the server.
  if (ServerClientChosen(std::getenv("SDL_AUDIODRIVER"))) {
    UseServer();
  } else {
    Use(std::make_unique<SdlPlayback>(sdl_, SdlServices::AudioDrivers::kChosen, *mixer_));
  }
}

void SoundOutput::UseServer() { Use(std::make_unique<PulsePlayback>(*mixer_)); }

void SoundOutput::UseSdlBesideServer() {
  auto playback = std::make_unique<SdlPlayback>(sdl_, SdlServices::AudioDrivers::kBesideServer, *mixer_);
  beside_server_ = playback.get();
  Use(std::move(playback));
  watch_ = std::make_unique<ServerWatch>();
  found_ = new QSocketNotifier(watch_->FoundFd(), QSocketNotifier::Read, this);
  connect(found_, &QSocketNotifier::activated, this, &SoundOutput::ServerFound);
}

void SoundOutput::ServerFound() {
  StopWatching();
  if (beside_server_ != nullptr) beside_server_->Finish();
}

void SoundOutput::StopWatching() {
  Retire(found_);
  watch_.reset();
}

void SoundOutput::Use(std::unique_ptr<Playback> playback) {
  // This may run from the notifier's own signal.
  Retire(changes_);
  // The raw pointer is cleared as its playback is replaced, so it never outlives it.
  if (playback_.get() == beside_server_) beside_server_ = nullptr;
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
      // said_without_ keeps a loss to one line; the next kPlaying prints that sound is back and
      // clears it.
      if (!said_without_) SayWithoutSound(playback_->Reason());
      break;
    case Playback::State::kNoServer:
      // Without a server SDL may still find a device of its own (ALSA's).
      Use(nullptr);
      UseSdlBesideServer();
      break;
    case Playback::State::kEnded:
      // Only SDL's device beside the server ends before the output does.
      if (playback_.get() != beside_server_) break;
      // Use(nullptr) destroys SDL's playback before the server's client is made.
      Use(nullptr);
      UseServer();
      break;
  }
}

void SoundOutput::SayWithoutSound(const std::string& reason) {
  std::fprintf(stderr, "tarvolix: playing without sound: %s\n", reason.c_str());
  said_without_ = true;
}

bool SoundOutput::Available() const { return playback_ && playback_->CurrentState() == Playback::State::kPlaying; }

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
  // The playback is woken only when StopAll reports something left to fade.
  if (mixer_->StopAll()) playback_->Wake();
}

}  // namespace tarvolix
