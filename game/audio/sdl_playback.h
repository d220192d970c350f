#pragma once

#include <atomic>
#include <thread>

#include <SDL.h>

#include "audio/playback.h"
#include "audio/wake_signal.h"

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
// there after some seconds of silence. Opening and closing can wait on the
// device or its server: only that thread ever does. A device that stops, or
// cannot be opened, is tried again on the next sound a few seconds later.
class SdlPlayback final : public Playback {
 public:
  // SDL's audio must be started and outlive the playback, and so must the
  // mixer. Only starts the thread, and waits for nothing: the thread opens
  // the device straight away, to learn whether there is one (CurrentState
  // says once it knows), and closes it again after the silence as above.
  explicit SdlPlayback(Mixer& mixer);
  ~SdlPlayback() override;

  void Wake() override { wake_.Raise(); }

 private:
  void Run();
  bool Open();
  void Close();

  static void SDLCALL Render(void* mixer, Uint8* stream, int bytes);

  Mixer& mixer_;
  WakeSignal wake_;
  std::atomic<bool> quitting_{false};
  SDL_AudioDeviceID device_ = 0;  // the thread's own
  std::thread thread_;
};

}  // namespace tarvolix
