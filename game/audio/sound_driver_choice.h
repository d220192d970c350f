#pragma once

#include <string_view>

namespace tarvolix {

// Whether SDL_AUDIODRIVER (unset or empty: nullptr or "") leaves the sound
// to the sound server's own client. It does unless it names another of SDL's
// drivers: SDL reads the variable as a list separated by commas, tried in
// order, each name in any case, and takes "pulse" (its old name) for
// "pulseaudio"; the first name it would try is the one that counts here.
bool ServerClientChosen(const char* sdl_audiodriver);

}  // namespace tarvolix
