#pragma once

#include "canvas.h"
#include "pixel_image.h"

namespace tarvolix {

constexpr int kSpriteSize = 32;

// Draws frame Num (0 to 9) of the 320 x 32 sprite sheet with its top left at
// (x, y), rounded halves to even; the key green is transparent and whatever
// falls off the canvas is dropped.
void Sprite(Canvas& canvas, const PixelImage& sheet, float x, float y, int Num);

}  // namespace tarvolix
