/*
 * Builds the game's sound bank from the sound texts compiled into the program. Each SoundId picks
 * its file name, its built-in text is parsed into a description, and the description is
 * synthesized into samples. Sounds are pushed in SoundId order, so a sound's number is its index
 * in the bank. The first parse error stops the whole build.
 */
#include "sound/game_sounds.h"

#include <array>
#include <variant>

#include "sound/embedded_sound_texts.h"
#include "sound/sound_description.h"
#include "sound/synthesizer.h"

namespace tarvolix {

namespace {

// Entry i names sound i, following SoundId's order.
constexpr std::array<std::string_view, kSoundCount> kFileNames = {
    "shot",      "bomb",     "rocket_hit",   "fuel_tank_hit", "dome_hit",   "mystery_hit",
    "ship_lost", "fuel_low", "base_reached", "game_over",     "high_score",
};

}  // namespace

std::string_view FileName(SoundId sound) { return kFileNames[static_cast<std::size_t>(sound)]; }

std::string_view BuiltInText(SoundId sound) {
  const std::span<const std::uint8_t> text = EmbeddedSoundText(FileName(sound));
  // The embedded bytes are viewed as characters without copying. A missing file gives an empty
  // view, which ParseSound rejects for having no tone.
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

GameSounds MakeGameSounds() {
  GameSounds sounds;
  sounds.bank.reserve(kSoundCount);
  for (int i = 0; i < kSoundCount; ++i) {
    const auto sound = static_cast<SoundId>(i);
    std::variant<SoundDescription, std::string> description = ParseSound(BuiltInText(sound));
    if (const std::string* error = std::get_if<std::string>(&description)) {
      sounds.error = "assets/sound/" + std::string(FileName(sound)) + ".txt: " + *error;
      // Clearing the bank means callers get either every sound or none.
      sounds.bank.clear();
      return sounds;
    }
    sounds.bank.push_back(Synthesize(std::get<SoundDescription>(description)));
  }
  return sounds;
}

}  // namespace tarvolix
