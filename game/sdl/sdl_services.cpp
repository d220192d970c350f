#include "sdl/sdl_services.h"

#include <alsa/asoundlib.h>

namespace tarvolix {

namespace {

// With no sound server SDL falls back to ALSA, whose library prints its own
// lines about every card it cannot find. The program says in one line of its
// own that it plays without sound; SDL loads the same library, so this
// handler quiets it there too.
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

}  // namespace

SdlServices::SdlServices() {
  // main() is ours, not SDL's.
  SDL_SetMainReady();
  // Ctrl+C and a kill must end the program as before, not turn into SDL events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL has no window of its own to be focused: pads are read whatever has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

SdlServices::~SdlServices() {
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_Quit();
}

std::optional<std::string> SdlServices::StartAudio() {
  snd_lib_error_set_handler(IgnoreAlsaMessage);
  return Start(SDL_INIT_AUDIO, audio_started_);
}

std::optional<std::string> SdlServices::StartGameControllers() {
  return Start(SDL_INIT_GAMECONTROLLER, controllers_started_);
}

std::optional<std::string> SdlServices::Start(Uint32 subsystem, bool& started) {
  if (started) return std::nullopt;
  if (SDL_InitSubSystem(subsystem) != 0) return std::string(SDL_GetError());
  started = true;
  return std::nullopt;
}

}  // namespace tarvolix
