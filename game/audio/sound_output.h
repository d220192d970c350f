#pragma once

#include <memory>

#include <QObject>

#include "game/audio/playback.h"
#include "sound/game_sounds.h"

class QSocketNotifier;

namespace tarvolix {

class Mixer;
class SdlPlayback;
class SdlServices;
class ServerWatch;

// The game's sound effects as the window plays them. Start makes the sounds
// and starts the playback once the window is on screen; Play asks for one.
// Muted, paused or without sound every request is dropped and the game goes
// on the same.
//
// The sound goes to the sound server through its own client library, or,
// when SDL_AUDIODRIVER names another driver, through SDL's audio. When no
// server answers at the start, SDL's other drivers serve while the server is
// looked for every few seconds, and the sound moves to the server once it is
// there. Either way threads of their own start, serve and look, and rest the
// sound whenever nothing plays, so the menu, the game-over wait and a paused
// game cost nothing for sound; nothing here waits for them or the server.
// When the sound goes, one line on stderr says so and it is tried again
// every few seconds; one more says when it is back.
class SoundOutput : public QObject {
 public:
  // SDL must outlive the output.
  SoundOutput(SdlServices& sdl, bool muted);
  ~SoundOutput() override;

  // Makes the sounds and starts the playback, once. With a sound that cannot
  // be made, one line on stderr says so and all is silent.
  void Start();

  void Play(SoundId sound);

  // Sound off (what plays fades out) or on again.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  // While the game is paused: what plays fades out and nothing new starts.
  void SetPaused(bool paused);

  // Sound can be heard.
  bool Available() const;
  // Nothing asked for plays any more, and the playback rests or has none.
  bool Resting() const;

 private:
  bool Silent() const;
  // Fades out what plays; the playback rests once it is quiet.
  void FadeOut();
  void Use(std::unique_ptr<Playback> playback);
  void UseServer();
  // SDL's drivers but its client of the server, while the server is looked for.
  void UseSdlBesideServer();
  // What the playback's thread reports, on the window's thread.
  void PlaybackChanged();
  // The server is there again: SDL's device closes, then the server serves.
  void ServerFound();
  void StopWatching();
  void SayWithoutSound(const std::string& reason);

  SdlServices& sdl_;
  GameSounds sounds_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<Playback> playback_;
  QSocketNotifier* changes_ = nullptr;
  // The playback when it is SDL's for want of a server, and what looks for the server meanwhile.
  SdlPlayback* beside_server_ = nullptr;
  std::unique_ptr<ServerWatch> watch_;
  QSocketNotifier* found_ = nullptr;
  bool started_ = false;
  bool paused_ = false;
  bool muted_ = false;
  // The last line on stderr said the game plays without sound.
  bool said_without_ = false;
};

}  // namespace tarvolix
