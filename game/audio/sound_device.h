#pragma once

#include <optional>
#include <string>

#include <SDL.h>

namespace tarvolix {

class Mixer;

// The playback device: SDL's audio callback renders the mixer, 48000 frames a
// second in one channel, 512 frames at a time (SDL converts if the device
// wants otherwise). SDL's audio must be started first.
//
// At rest the device costs nothing. A paused SDL device still wakes its
// thread some 370 times a second to write silence (measured with PulseAudio:
// about 1 % of a core), so resting also holds the device's lock: SDL's thread
// then sleeps on it until the device wakes. That is only done with the
// drivers where SDL runs that thread itself; others (PipeWire, JACK) call back
// from their server's real-time thread, which must never be held up, and are
// only paused.
class SoundDevice {
 public:
  SoundDevice() = default;
  ~SoundDevice();

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the default device and starts it rendering the mixer, which must
  // outlive the device. None, or SDL's reason why not.
  //
  // Let it render a few buffers before its first rest: a PulseAudio stream
  // held before it has properly started can stall for two seconds on waking
  // (seen with a null sink), one that has started resumes at once.
  std::optional<std::string> Open(Mixer& mixer);
  bool IsOpen() const { return device_ != 0; }

  // The callback runs from the next buffer on.
  void Wake();
  // The callback is not called again until Wake.
  void Rest();
  bool Resting() const { return resting_; }

  // SDL stopped the device for good (the sound server went away, say).
  bool Lost() const;

  void Close();

 private:
  static void SDLCALL Render(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool resting_ = false;
  bool hold_lock_at_rest_ = false;
};

}  // namespace tarvolix
