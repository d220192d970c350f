#pragma once

#include <cstdint>

#include "play/game_state.h"

namespace tarvolix {

// A digest (FNV-1a, 64 bits, over the values in a fixed order, little-endian)
// of everything in the state that a game's start and its two inputs decide:
// the ship, shot and bomb, scroll, score, fuel, lives, level, star colours,
// stars, explosion, level map and the live targets of the object lists. A
// replay that comes to the same digest came to the same end. Left out, as no
// input decides them: the held-key flags, which follow the keys after the last
// tick has read them; WaitStart, the clock of the day; HiScores, the ranking;
// and the places kept in free slots, left over from earlier games and never read.
std::uint64_t StateDigest(const GameState& state);

}  // namespace tarvolix
