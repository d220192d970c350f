#pragma once

#include "play/game_state.h"
#include "play/random_source.h"

namespace tarvolix {

// Makes level NumLev: reseeds the random source from the clock, puts the
// per-level state back to its start and fills the level map with a new
// landscape and the targets standing on it.
void ChangeLevel(GameState& state, RandomSource& random, double seconds_since_midnight);

// Fills heights and object kinds of an already cleared level map.
void GenerateLandscape(BaseLib& tables, std::int16_t NumLev, RandomSource& random);

}  // namespace tarvolix
