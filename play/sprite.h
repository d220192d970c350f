#pragma once

#include "play/canvas.h"
#include "play/pixel_image.h"

namespace tarvolix {

// Each frame of the sprite sheet is a 32 x 32 square; frame n starts at column 32 n.
constexpr int kSpriteSize = 32;
constexpr int kSpriteFrameCount = 10;

// Draws frame `Num` of the sheet with its top-left corner at (x, y), rounded
// halves to even, leaving the canvas as it was under key-green pixels. Parts
// off the canvas are dropped; a frame number not on the sheet draws nothing.
void Sprite(Canvas& canvas, const PixelImage& sheet, float x, float y, int Num);

// The sheet compiled into the program, decoded; done once, when the window is made.
PixelImage LoadSpriteSheet();

}  // namespace tarvolix
