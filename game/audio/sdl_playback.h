#pragma once

#include <atomic>
#include <thread>

#include <SDL.h>

#include "game/audio/playback.h"
#include "game/audio/wake_signal.h"
#include "game/sdl/sdl_services.h"

namespace tarvolix {

class Mixer;

// A device of SDL's audio, for the drivers other than the sound server's own
// client (ALSA, PipeWire's own, the silent one...). SDL's callback renders
// the mixer, 48000 frames a second in one channel (SDL converts where the
// device wants otherwise).
//
// A paused SDL device still wakes its thread hundreds of times a second, and
// holding it up instead makes the device lose the start of the next sound; so
// the device is opened on a thread of ours when sound is wanted and closed
// there after some seconds of silence. SDL's audio is started and stopped
// there too. Starting, opening and closing can wait on the device or its
// server: only that thread ever does. A device that stops, or cannot be
// opened, is tried again on the next sound a few seconds later; audio that
// cannot start is told once and the playback stays silent.
class SdlPlayback final : public Playback {
 public:
  // SDL and the mixer must outlive the playback. Only starts the thread, and
  // waits for nothing: the thread starts SDL's audio with the drivers given
  // and opens the device straight away, to learn whether there is one
  // (CurrentState says once it knows), and closes it again after the silence
  // as above.
  SdlPlayback(SdlServices& sdl, SdlServices::AudioDrivers drivers, Mixer& mixer);
  ~SdlPlayback() override;

  void Wake() override { wake_.Raise(); }
  // Closes the device and stops SDL's audio without waiting for it: kEnded
  // once done.
  void Finish();

 private:
  void Run();
  void Serve();
  bool Open();
  void Close();

  static void SDLCALL Render(void* mixer, Uint8* stream, int bytes);

  SdlServices& sdl_;
  Mixer& mixer_;
  WakeSignal wake_;
  std::atomic<bool> quitting_{false};
  SDL_AudioDeviceID device_ = 0;  // the thread's own
  std::thread thread_;
};

}  // namespace tarvolix
