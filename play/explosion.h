#pragma once

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/pixel_image.h"

namespace tarvolix {

// The one explosion. With Reset it starts anew at (x, y) and draws nothing;
// without, it advances half a phase and draws frame 7, 8, 8, 9, 9, then nothing.
void RoutExpl(GameState& state, Canvas& canvas, const PixelImage& sheet, std::int16_t x, std::int16_t y, bool Reset);

}  // namespace tarvolix
