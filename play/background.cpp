#include "play/background.h"

#include <algorithm>

namespace tarvolix {

namespace {

constexpr std::uint32_t kBlackPixel = PixelFromColour(kBlack);
constexpr std::uint32_t kGroundPixel = PixelFromColour(kRed);
constexpr std::uint32_t kGroundTopPixel = PixelFromColour(-1);

// The visible columns sorted by the canvas row of their ground top, for the
// tops that lie on the canvas: columns_[start_[y]] up to columns_[start_[y + 1]]
// have their top on row y.
class ColumnsByTop {
 public:
  explicit ColumnsByTop(const GroundTops& tops) {
    std::array<std::int16_t, Canvas::ScaleHeight + 1> count{};
    for (int x = 0; x < Canvas::ScaleWidth; ++x) {
      if (OnCanvas(tops[x])) ++count[tops[x] + 1];
    }
    for (int y = 0; y < Canvas::ScaleHeight; ++y) start_[y + 1] = static_cast<std::int16_t>(start_[y] + count[y + 1]);
    std::array<std::int16_t, Canvas::ScaleHeight + 1> next = start_;
    for (int x = 0; x < Canvas::ScaleWidth; ++x) {
      if (OnCanvas(tops[x])) columns_[next[tops[x]]++] = static_cast<std::int16_t>(x);
    }
  }

  template <typename Visit>
  void ForEachWithTopOn(int y, Visit visit) const {
    for (int i = start_[y]; i < start_[y + 1]; ++i) visit(columns_[i]);
  }

 private:
  static bool OnCanvas(std::int32_t top) { return top >= 0 && top < Canvas::ScaleHeight; }

  std::array<std::int16_t, Canvas::ScaleHeight + 1> start_{};
  std::array<std::int16_t, Canvas::ScaleWidth> columns_{};
};

// The top row as it is drawn: black above the ground, white on its top, red below.
void DrawFirstRow(std::uint32_t* row, const GroundTops& tops) {
  for (int x = 0; x < Canvas::ScaleWidth; ++x) {
    const std::int32_t top = tops[x];
    row[x] = top < 0 ? kGroundPixel : (top == 0 ? kGroundTopPixel : kBlackPixel);
  }
}

}  // namespace

void DrawBackground(Canvas& canvas, const StarPixels& stars, const GroundTops& tops) {
  // Each row is the one above it, except in the columns whose ground starts on
  // it (white) or started on the row above (red from there down): one copy of
  // a row and a few pixels per row, instead of a decision per pixel.
  const ColumnsByTop columns(tops);
  DrawFirstRow(canvas.MutableRow(0), tops);
  for (int y = 1; y < Canvas::ScaleHeight; ++y) {
    std::uint32_t* row = canvas.MutableRow(y);
    std::copy_n(canvas.MutableRow(y - 1), Canvas::ScaleWidth, row);
    columns.ForEachWithTopOn(y - 1, [row](int x) { row[x] = kGroundPixel; });
    columns.ForEachWithTopOn(y, [row](int x) { row[x] = kGroundTopPixel; });
  }
  // Stars lie under the ground: only those in the sky show.
  for (const StarPixel& star : stars) {
    if (star.x < Canvas::ScaleWidth && star.y < tops[star.x]) canvas.PSet(star.x, star.y, star.colour);
  }
  canvas.SetCurrentX(0);
  canvas.SetCurrentY(0);
}

}  // namespace tarvolix
