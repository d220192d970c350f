#pragma once

#include <optional>
#include <string>

#include <SDL.h>

namespace tarvolix {

// SDL beside Qt: the one place that starts SDL and takes its events. Only
// its audio and game-controller subsystems are ever started, each on demand;
// Qt keeps the window, so SDL's video is never touched. Subsystems started
// here are shut down when this object goes.
class SdlServices {
 public:
  SdlServices();
  ~SdlServices();

  SdlServices(const SdlServices&) = delete;
  SdlServices& operator=(const SdlServices&) = delete;

  // Start a subsystem (again is harmless); none when it runs, else SDL's reason.
  std::optional<std::string> StartAudio();
  std::optional<std::string> StartGameControllers();

  bool AudioStarted() const { return audio_started_; }
  bool GameControllersStarted() const { return controllers_started_; }

  // Takes SDL's pending events and hands each to the handler, in order.
  template <typename Handler>
  void PollEvents(Handler&& handler) {
    if (!controllers_started_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handler(event);
  }

 private:
  std::optional<std::string> Start(Uint32 subsystem, bool& started);

  bool audio_started_ = false;
  bool controllers_started_ = false;
};

}  // namespace tarvolix
