#pragma once

#include "canvas.h"
#include "game_state.h"
#include "random_source.h"

namespace tarvolix {

// The twinkling sky: 101 stars scattered on the first call and every 200th
// after it, each lit or dark at random on every call.
void RoutStelle(GameState& state, Canvas& canvas, RandomSource& random);

}  // namespace tarvolix
