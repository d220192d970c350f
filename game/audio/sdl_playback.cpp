#include "game/audio/sdl_playback.h"

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>

#include "sound/mixer.h"
#include "sound/synthesizer.h"

namespace tarvolix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// 1024 frames at 48000 Hz, a buffer every 21.3 ms: 512 dropped out under load.
constexpr Uint16 kBufferFrames = 1024;
// Silence this long, and the device closes.
constexpr milliseconds kCloseAfter{2000};
// While the device is open, it is looked at this often.
constexpr int kLookEveryMs = 250;
// A device that failed is not tried again sooner.
constexpr milliseconds kTryAgainAfter{3000};

}  // namespace

SdlPlayback::SdlPlayback(SdlServices& sdl, SdlServices::AudioDrivers drivers, Mixer& mixer) : sdl_(sdl), mixer_(mixer) {
  sdl_.ChooseAudioDrivers(drivers);
  thread_ = std::thread(&SdlPlayback::Run, this);
}

SdlPlayback::~SdlPlayback() {
  Finish();
  thread_.join();
}

void SdlPlayback::Finish() {
  quitting_.store(true, std::memory_order_release);
  wake_.Raise();
}

void SdlPlayback::Run() {
  pthread_setname_np(pthread_self(), "tarvolix-device");
  if (const std::optional<std::string> error = sdl_.StartAudio()) {
    Report(State::kLost, *error);
    pollfd wake{wake_.Fd(), POLLIN, 0};
    while (!quitting_.load(std::memory_order_acquire)) {
      poll(&wake, 1, -1);
      wake_.Take();
    }
  } else {
    Serve();
    Close();
    sdl_.StopAudio();
  }
  // SDL keeps its error texts for each thread, and frees them itself only
  // for the threads it made.
  SDL_TLSCleanup();
  Report(State::kEnded);
}

void SdlPlayback::Serve() {
  bool wanted = true;
  Clock::time_point failed_at = Clock::now() - kTryAgainAfter;
  Clock::time_point sounded_at = Clock::now();
  while (!quitting_.load(std::memory_order_acquire)) {
    const Clock::time_point now = Clock::now();
    if (device_ == 0) {
      if (wanted && now - failed_at >= kTryAgainAfter) {
        if (Open()) {
          sounded_at = now;
        } else {
          failed_at = now;
        }
        wanted = false;
      }
    } else if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
      Close();
      Report(State::kLost, "the sound device stopped");
      failed_at = now;
    } else if (!mixer_.Idle()) {
      sounded_at = now;
    } else if (now - sounded_at >= kCloseAfter) {
      Close();
    }
    // Open: looked at now and then. Closed: asleep until sound is wanted,
    // or until a device that failed may be tried again.
    int timeout = -1;
    if (device_ != 0) {
      timeout = kLookEveryMs;
    } else if (wanted) {
      timeout =
          std::max(0, static_cast<int>(std::chrono::ceil<milliseconds>(failed_at + kTryAgainAfter - now).count()));
    }
    pollfd wake{wake_.Fd(), POLLIN, 0};
    poll(&wake, 1, timeout);
    if (wake_.Take()) wanted = true;
  }
}

bool SdlPlayback::Open() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlPlayback::Render;
  wanted.userdata = &mixer_;
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    if (CurrentState() != State::kLost) Report(State::kLost, SDL_GetError());
    return false;
  }
  SetResting(false);
  SDL_PauseAudioDevice(device_, 0);
  if (CurrentState() != State::kPlaying) Report(State::kPlaying);
  return true;
}

void SdlPlayback::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SetResting(true);
}

// SDL's audio thread: no allocation, lock, wait or logging here, only the mix.
void SDLCALL SdlPlayback::Render(void* mixer, Uint8* stream, int bytes) {
  const std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  static_cast<Mixer*>(mixer)->Render(frames);
}

}  // namespace tarvolix
