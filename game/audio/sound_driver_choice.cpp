/*
 * Decides from SDL_AUDIODRIVER's value whether sound goes to the server's own client, comparing
 * only the first comma-separated name, in any case, with SDL's two names for its PulseAudio
 * driver.
 */
#include "game/audio/sound_driver_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvolix {

namespace {

// SDL's names for its PulseAudio driver.
constexpr std::array<std::string_view, 2> kServerDriverNames = {"pulseaudio", "pulse"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool ServerClientChosen(const char* sdl_audiodriver) {
  if (sdl_audiodriver == nullptr) return true;
  const std::string_view drivers(sdl_audiodriver);
  // With no comma, find gives npos and substr keeps the whole value; "ALSA,pulse" yields "ALSA",
  // so the answer is false.
  const std::string_view first = drivers.substr(0, drivers.find(','));
  // ",pulse" gives an empty first name in a non-empty value: false.
  if (first.empty()) return drivers.empty();
  return std::any_of(kServerDriverNames.begin(), kServerDriverNames.end(),
                     [&](std::string_view name) { return SameIgnoringCase(first, name); });
}

}  // namespace tarvolix
