#pragma once

#include <string>
#include <string_view>

#include "sound/mixer.h"

namespace tarvolix {

// The game's sound effects, by what they tell the player. Each is made from
// its text in assets/sound, named by FileName.
enum class SoundId : std::uint8_t {
  kShot,
  kBomb,
  kRocketHit,
  kFuelTankHit,
  kDomeHit,
  kMysteryHit,
  kShipLost,
  kFuelLow,
  kBaseReached,
  kGameOver,
  kHighScore,
};

constexpr int kSoundCount = static_cast<int>(SoundId::kHighScore) + 1;

// The sound's text file in assets/sound, without ".txt".
std::string_view FileName(SoundId sound);

// The text of a sound as it was built into the program.
std::string_view BuiltInText(SoundId sound);

// Every sound of the game made from its built-in text, in SoundId order; or
// the first error, naming its file and line.
struct GameSounds {
  SoundBank bank;
  std::string error;  // empty: all made
};
GameSounds MakeGameSounds();

}  // namespace tarvolix
