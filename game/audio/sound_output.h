#pragma once

#include <chrono>
#include <memory>

#include <QObject>

#include "audio/sound_device.h"
#include "game_sounds.h"

class QTimer;

namespace tarvolix {

class Mixer;
class SdlServices;

// The game's sound effects as the window plays them. Start makes the sounds
// and opens the device once the window is on screen; Play asks for one.
// Muted, paused or without a sound device every request is dropped and the
// game goes on the same. The device rests whenever nothing plays, so the
// menu, the game-over wait and a paused game cost nothing for sound.
class SoundOutput : public QObject {
 public:
  // SDL must outlive the output.
  SoundOutput(SdlServices& sdl, bool muted);
  ~SoundOutput() override;

  // Makes the sounds and opens the device, once. Without a device, or with a
  // sound that cannot be made, one line on stderr says so and all is silent.
  void Start();

  void Play(SoundId sound);

  // Sound off (what plays fades out) or on again.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  // While the game is paused: what plays fades out and nothing new starts.
  void SetPaused(bool paused);

  // Sound can be heard: the device is open and has not been lost.
  bool Available() const { return device_.IsOpen(); }
  // The device is at rest: nothing plays.
  bool Resting() const { return !device_.IsOpen() || device_.Resting(); }

 private:
  using Clock = std::chrono::steady_clock;

  bool Silent() const;
  // Fades out what plays; the device rests once it is quiet.
  void FadeOut();
  void RestWhenQuietAt(Clock::time_point quiet);
  void RestIfQuiet();
  void GiveUp(const std::string& reason);

  SdlServices& sdl_;
  GameSounds sounds_;
  std::unique_ptr<Mixer> mixer_;
  SoundDevice device_;
  QTimer* rest_timer_;
  // When the last sound asked for will have been heard.
  Clock::time_point quiet_at_{};
  bool started_ = false;
  bool paused_ = false;
  bool muted_ = false;
};

}  // namespace tarvolix
