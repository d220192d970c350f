#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include <SDL.h>

namespace tarvolix {

// SDL beside Qt: the one place that starts SDL and takes its events. Only
// its audio and game-controller subsystems are ever started, each on demand;
// Qt keeps the window, so SDL's video is never touched.
//
// The game controllers are started on the window's thread, and are shut
// down when this object goes. The audio is started and stopped on the
// thread that plays (starting a driver may wait on its sound server), never
// while the game controllers are being started: the window starts the pads
// before the sound.
class SdlServices {
 public:
  // Which of SDL's audio drivers may serve.
  enum class AudioDrivers : std::uint8_t {
    kChosen,        // those SDL_AUDIODRIVER names, else SDL's own order
    kBesideServer,  // every one that plays somewhere but SDL's client of the sound server
  };

  SdlServices();
  ~SdlServices();

  SdlServices(const SdlServices&) = delete;
  SdlServices& operator=(const SdlServices&) = delete;

  // Chooses the drivers the next StartAudio tries; on the window's thread,
  // before the thread that plays starts. Never waits.
  void ChooseAudioDrivers(AudioDrivers drivers);
  // Starts the audio for one more user; none when it runs, else SDL's
  // reason. May wait on a sound server: only ever on a thread that plays.
  std::optional<std::string> StartAudio();
  // One user fewer; the audio stops with the last one. The same thread.
  void StopAudio();
  // Starts the game controllers (again is harmless); none when they run,
  // else SDL's reason.
  std::optional<std::string> StartGameControllers();

  bool AudioStarted() const { return audio_users_.load(std::memory_order_acquire) > 0; }
  bool GameControllersStarted() const { return controllers_started_; }

  // Takes SDL's pending events and hands each to the handler, in order.
  template <typename Handler>
  void PollEvents(Handler&& handler) {
    if (!controllers_started_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handler(event);
  }

 private:
  // Only the threads that play take it.
  std::mutex audio_mutex_;
  std::atomic<int> audio_users_{0};
  bool controllers_started_ = false;
};

}  // namespace tarvolix
