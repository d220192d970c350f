#include "audio/sound_device.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "mixer.h"
#include "synthesizer.h"

namespace tarvolix {

namespace {

// 512 frames at 48000 Hz: a buffer every 10.7 ms.
constexpr Uint16 kBufferFrames = 512;

// The drivers whose audio thread SDL runs itself, around its device lock.
constexpr std::array<std::string_view, 6> kDriversWithOwnThread = {"pulseaudio", "alsa", "dsp",
                                                                  "sndio",      "dummy", "disk"};

bool DriverRunsOwnThread(const char* driver) {
  if (driver == nullptr) return false;
  for (std::string_view name : kDriversWithOwnThread) {
    if (name == driver) return true;
  }
  return false;
}

}  // namespace

SoundDevice::~SoundDevice() { Close(); }

std::optional<std::string> SoundDevice::Open(Mixer& mixer) {
  if (IsOpen()) return std::nullopt;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SoundDevice::Render;
  wanted.userdata = &mixer;
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return std::string(SDL_GetError());
  hold_lock_at_rest_ = DriverRunsOwnThread(SDL_GetCurrentAudioDriver());
  SDL_PauseAudioDevice(device_, 0);
  resting_ = false;
  return std::nullopt;
}

void SoundDevice::Wake() {
  if (!IsOpen() || !resting_) return;
  SDL_PauseAudioDevice(device_, 0);
  if (hold_lock_at_rest_) SDL_UnlockAudioDevice(device_);
  resting_ = false;
}

void SoundDevice::Rest() {
  if (!IsOpen() || resting_) return;
  SDL_PauseAudioDevice(device_, 1);
  if (hold_lock_at_rest_) SDL_LockAudioDevice(device_);
  resting_ = true;
}

bool SoundDevice::Lost() const { return IsOpen() && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

void SoundDevice::Close() {
  if (!IsOpen()) return;
  // SDL's close waits for its thread, which must not be left waiting on the lock.
  if (resting_ && hold_lock_at_rest_) SDL_UnlockAudioDevice(device_);
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  resting_ = false;
}

// SDL's audio thread: no allocation, lock, wait or logging here, only the mix.
void SDLCALL SoundDevice::Render(void* mixer, Uint8* stream, int bytes) {
  const std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  static_cast<Mixer*>(mixer)->Render(frames);
}

}  // namespace tarvolix
