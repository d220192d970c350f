#include "play/sprite.h"

#include <stdexcept>

#include "assets/embedded_assets.h"
#include "play/bmp_reader.h"
#include "play/number_rules.h"

namespace tarvolix {

namespace {

// A frame whose corner lies this far off the canvas cannot touch it; testing the
// floats first also keeps huge or NaN positions away from integer rounding.
bool MissesCanvas(float x, float y) {
  constexpr float kMargin = kSpriteSize;
  const bool x_near = x > -kMargin && x < Canvas::ScaleWidth + kMargin;
  const bool y_near = y > -kMargin && y < Canvas::ScaleHeight + kMargin;
  return !(x_near && y_near);
}

}  // namespace

void Sprite(Canvas& canvas, const PixelImage& sheet, float x, float y, int Num) {
  if (Num < 0 || (Num + 1) * kSpriteSize > sheet.width || sheet.height < kSpriteSize) return;
  if (MissesCanvas(x, y)) return;
  canvas.TransparentBlt(RoundHalfEven(x), RoundHalfEven(y), sheet, Num * kSpriteSize, 0, kSpriteSize, kSpriteSize,
                        kKeyGreen);
}

PixelImage LoadSpriteSheet() {
  PixelImage sheet = DecodeBmp(assets::SpriteSheetBmp());
  if (sheet.width != kSpriteSize * kSpriteFrameCount || sheet.height != kSpriteSize) {
    throw std::runtime_error("The sprite sheet is not 320 x 32 pixels.");
  }
  return sheet;
}

}  // namespace tarvolix
