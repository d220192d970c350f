#pragma once

#include "play/canvas.h"
#include "play/game_state.h"

namespace tarvolix {

// The status line at the bottom (score, lives, fuel gauge) and the level
// progress bar at the top, drawn over whatever the tick has drawn.
void DrawStatus(Canvas& canvas, const GameState& state);

}  // namespace tarvolix
