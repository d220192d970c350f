#include "background.h"

#include <algorithm>

namespace tarvolix {

namespace {

constexpr std::uint32_t kBlackPixel = PixelFromColour(kBlack);
constexpr std::uint32_t kGroundPixel = PixelFromColour(kRed);
constexpr std::uint32_t kGroundTopPixel = PixelFromColour(-1);

// The rows between the highest and the lowest ground top over the visible columns.
struct GroundRows {
  int first = Canvas::ScaleHeight;
  int last = -1;
};

GroundRows RowsOfGroundTops(const GroundTops& tops) {
  GroundRows rows;
  for (int x = 0; x < Canvas::ScaleWidth; ++x) {
    if (tops[x] == kNoGround) continue;
    rows.first = std::min(rows.first, tops[x]);
    rows.last = std::max(rows.last, tops[x]);
  }
  rows.first = std::clamp(rows.first, 0, Canvas::ScaleHeight);
  rows.last = std::clamp(rows.last, rows.first - 1, Canvas::ScaleHeight - 1);
  return rows;
}

// One row: black above the ground, white on its top row, red below. Written
// without branches so the compiler can do several pixels at once.
void DrawGroundRow(std::uint32_t* row, int y, const GroundTops& tops) {
  for (int x = 0; x < Canvas::ScaleWidth; ++x) {
    const std::int32_t top = tops[x];
    const std::uint32_t below = y > top ? kGroundPixel : kBlackPixel;
    row[x] = y == top ? kGroundTopPixel : below;
  }
}

}  // namespace

void DrawBackground(Canvas& canvas, const StarPixels& stars, const GroundTops& tops) {
  // Above every top only sky; below every top the ground is solid wherever a column has ground.
  const GroundRows rows = RowsOfGroundTops(tops);
  for (int y = 0; y < rows.first; ++y) std::fill_n(canvas.MutableRow(y), Canvas::ScaleWidth, kBlackPixel);
  for (int y = rows.first; y <= rows.last; ++y) DrawGroundRow(canvas.MutableRow(y), y, tops);
  if (rows.last + 1 < Canvas::ScaleHeight) {
    std::uint32_t* below_all = canvas.MutableRow(rows.last + 1);
    for (int x = 0; x < Canvas::ScaleWidth; ++x) below_all[x] = tops[x] == kNoGround ? kBlackPixel : kGroundPixel;
    for (int y = rows.last + 2; y < Canvas::ScaleHeight; ++y) {
      std::copy_n(below_all, Canvas::ScaleWidth, canvas.MutableRow(y));
    }
  }
  // Stars lie under the ground: only those in the sky show.
  for (const StarPixel& star : stars) {
    if (star.x < Canvas::ScaleWidth && star.y < tops[star.x]) canvas.PSet(star.x, star.y, star.colour);
  }
  canvas.SetCurrentX(0);
  canvas.SetCurrentY(0);
}

}  // namespace tarvolix
