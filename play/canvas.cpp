/*
 * Draws on a heap-held array of pixels in the 0xFFRRGGBB layout, converting colour values with
 * PixelFromColour as each call writes. Float coordinates are rounded half to even, then clipped to
 * the canvas. Lines and rectangles come down to FillSpan and FillColumn, which order and clip
 * their ends, or to a Bresenham walk that tests each pixel. Line, Box and FilledBox leave the
 * cursor at their unrounded second corner.
 */
#include "play/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "play/number_rules.h"
#include "play/typeface.h"

namespace tarvolix {

namespace {

constexpr std::uint32_t kBackPixel = PixelFromColour(kBlack);

bool Inside(int x, int y) { return x >= 0 && x < Canvas::ScaleWidth && y >= 0 && y < Canvas::ScaleHeight; }

}  // namespace

// About 1.1 MB of pixels, kept on the heap; Cls sets them black and puts the cursor at (0, 0).
Canvas::Canvas(const Typeface& typeface) : pixels_(std::make_unique<PixelArray>()), typeface_(typeface) { Cls(); }

void Canvas::Cls() {
  pixels_->fill(kBackPixel);
  current_x_ = 0;
  current_y_ = 0;
}

// Rounds half to even, so (2.5, 3.5) lands on (2, 4); off the canvas it writes nothing, and the
// cursor stays where it was.
void Canvas::PSet(float x, float y, Colour colour) {
  const int px = RoundHalfEven(x);
  const int py = RoundHalfEven(y);
  if (Inside(px, py)) (*pixels_)[py * ScaleWidth + px] = PixelFromColour(colour);
}

// Both ends are included and may come in either order. The second x1 > x2 check drops a span
// wholly off the canvas: 640 to 700 clamps to 640 to 631.
void Canvas::FillSpan(int x1, int x2, int y, std::uint32_t pixel) {
  if (y < 0 || y >= ScaleHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, ScaleWidth - 1);
  if (x1 > x2) return;
  std::uint32_t* row = pixels_->data() + y * ScaleWidth;
  std::fill(row + x1, row + x2 + 1, pixel);
}

void Canvas::FillColumn(int x, int y1, int y2, std::uint32_t pixel) {
  if (x < 0 || x >= ScaleWidth) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, ScaleHeight - 1);
  std::uint32_t* p = pixels_->data() + y1 * ScaleWidth + x;
  for (int y = y1; y <= y2; ++y, p += ScaleWidth) *p = pixel;
}

void Canvas::Line(float x1, float y1, float x2, float y2, Colour colour) {
  const std::uint32_t pixel = PixelFromColour(colour);
  int ax = RoundHalfEven(x1);
  int ay = RoundHalfEven(y1);
  const int bx = RoundHalfEven(x2);
  const int by = RoundHalfEven(y2);
  current_x_ = x2;
  current_y_ = y2;
  if (ax == bx) return FillColumn(ax, ay, by, pixel);
  if (ay == by) return FillSpan(ax, bx, ay, pixel);
  // Bresenham, both ends included.
  const int dx = std::abs(bx - ax);
  const int dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1;
  const int sy = ay < by ? 1 : -1;
  // Worked case, (0, 0) to (3, 1): dx 3, dy -1, error 2; the steps plot (1, 0), then (2, 1) with
  // both branches taken, then (3, 1).
  int error = dx + dy;
  for (;;) {
    if (Inside(ax, ay)) (*pixels_)[ay * ScaleWidth + ax] = pixel;
    if (ax == bx && ay == by) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      ax += sx;
    }
    if (twice <= dx) {
      error += dx;
      ay += sy;
    }
  }
}

// FillSpan and FillColumn sort their ends, so the corners may be given in any order; each corner
// pixel is written twice.
void Canvas::Box(float x1, float y1, float x2, float y2, Colour colour) {
  const std::uint32_t pixel = PixelFromColour(colour);
  const int left = RoundHalfEven(x1);
  const int top = RoundHalfEven(y1);
  const int right = RoundHalfEven(x2);
  const int bottom = RoundHalfEven(y2);
  FillSpan(left, right, top, pixel);
  FillSpan(left, right, bottom, pixel);
  FillColumn(left, top, bottom, pixel);
  FillColumn(right, top, bottom, pixel);
  current_x_ = x2;
  current_y_ = y2;
}

void Canvas::FilledBox(float x1, float y1, float x2, float y2, Colour colour) {
  const std::uint32_t pixel = PixelFromColour(colour);
  int top = RoundHalfEven(y1);
  int bottom = RoundHalfEven(y2);
  if (top > bottom) std::swap(top, bottom);
  const int left = RoundHalfEven(x1);
  const int right = RoundHalfEven(x2);
  for (int y = std::max(top, 0); y <= std::min(bottom, ScaleHeight - 1); ++y) FillSpan(left, right, y, pixel);
  current_x_ = x2;
  current_y_ = y2;
}

Colour Canvas::Point(float x, float y) const {
  const int px = RoundHalfEven(x);
  const int py = RoundHalfEven(y);
  // A pixel set from -1 reads back as 0xFFFFFF, since ColourFromPixel drops the stored alpha byte.
  if (!Inside(px, py)) return -1;
  return ColourFromPixel((*pixels_)[py * ScaleWidth + px]);
}

void Canvas::SetFontSize(float points) {
  font_size_ = points;
  typeface_.Prepare(points);
}

void Canvas::PrepareFontSize(float points) const { typeface_.Prepare(points); }

// Each glyph run, an offset from the pen and the line top plus a length, becomes one clipped white
// span; the pen then moves on by the glyph's advance.
void Canvas::Print(std::string_view text) {
  const GlyphSet& glyphs = typeface_.Glyphs(font_size_);
  const std::uint32_t pixel = PixelFromColour(kWhite);
  int pen_x = RoundHalfEven(current_x_);
  const int top = RoundHalfEven(current_y_);
  for (const char character : text) {
    const Glyph& glyph = glyphs.For(character);
    for (const GlyphRun& run : glyph.runs) {
      FillSpan(pen_x + run.x, pen_x + run.x + run.length - 1, top + run.y, pixel);
    }
    pen_x += glyph.advance;
  }
  current_x_ = 0;
  current_y_ += static_cast<float>(glyphs.line_height);
}

void Canvas::TransparentBlt(int x, int y, const PixelImage& source, int src_x, int src_y, int width, int height,
                            Colour key) {
  const std::uint32_t key_pixel = PixelFromColour(key);
  // Only the destination is clipped: with x = -10 and width 32, first_col is 10, so block columns
  // 10 to 31 land on canvas columns 0 to 21.
  const int first_row = std::max(0, -y);
  const int last_row = std::min(height, ScaleHeight - y);
  const int first_col = std::max(0, -x);
  const int last_col = std::min(width, ScaleWidth - x);
  for (int row = first_row; row < last_row; ++row) {
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(src_y + row) * source.width + src_x];
    std::uint32_t* to = pixels_->data() + (y + row) * ScaleWidth + x;
    for (int col = first_col; col < last_col; ++col) {
      if (from[col] != key_pixel) to[col] = from[col];
    }
  }
}

}  // namespace tarvolix
