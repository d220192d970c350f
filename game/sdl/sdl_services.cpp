#include "game/sdl/sdl_services.h"

#include <string_view>

#include <alsa/asoundlib.h>

namespace tarvolix {

namespace {

// With no sound server SDL falls back to ALSA, whose library prints its own
// lines about every card it cannot find. The program says in one line of its
// own that it plays without sound; SDL loads the same library, so this
// handler quiets it there too.
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

// Without a server SDL's client of it finds none either (and would ask the
// server's library to start one); the silent drivers play nowhere.
bool PlaysBesideServer(std::string_view driver) {
  return driver != "pulseaudio" && driver != "disk" && driver != "dummy";
}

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
  while (AudioStarted()) StopAudio();
  if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_Quit();
}

// SDL reads SDL_AUDIODRIVER itself; a hint given with its highest priority
// goes before it.
void SdlServices::ChooseAudioDrivers(AudioDrivers drivers) {
  if (drivers == AudioDrivers::kChosen) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return;
  }
  std::string list;
  for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index) {
    const char* driver = SDL_GetAudioDriver(index);
    if (!PlaysBesideServer(driver)) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, list.c_str(), SDL_HINT_OVERRIDE);
}

std::optional<std::string> SdlServices::StartAudio() {
  const std::lock_guard<std::mutex> lock(audio_mutex_);
  snd_lib_error_set_handler(IgnoreAlsaMessage);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
  audio_users_.fetch_add(1, std::memory_order_release);
  return std::nullopt;
}

void SdlServices::StopAudio() {
  const std::lock_guard<std::mutex> lock(audio_mutex_);
  if (audio_users_.load(std::memory_order_acquire) == 0) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_users_.fetch_sub(1, std::memory_order_release);
}

std::optional<std::string> SdlServices::StartGameControllers() {
  if (controllers_started_) return std::nullopt;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return std::string(SDL_GetError());
  controllers_started_ = true;
  return std::nullopt;
}

}  // namespace tarvolix
