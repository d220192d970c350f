#include "sprite.h"

#include "number_rules.h"

namespace tarvolix {

void Sprite(Canvas& canvas, const PixelImage& sheet, float x, float y, int Num) {
  canvas.TransparentBlt(RoundHalfEven(x), RoundHalfEven(y), sheet, Num * kSpriteSize, 0, kSpriteSize, kSpriteSize,
                        kKeyGreen);
}

}  // namespace tarvolix
