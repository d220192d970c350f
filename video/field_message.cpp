/*
 * Draws a message centred on a pixel field. It steps the point size down until the text fits nine
 * tenths of the width, then draws the text eight times in black, each copy shifted one pixel, and
 * once in white on top. Each run of a glyph is clipped to the field, so letters may extend past
 * the edges.
 */
#include "video/field_message.h"

#include <algorithm>

#include "play/typeface.h"

namespace tarvolix {

namespace {

// 13.5 points at 96 dots per inch: 18 pixels, the window's message over the 446-line field.
constexpr float kMessagePoints = 13.5F;
// The sizes tried are 13.5, 12, 10.5, 9, 7.5 and 6. The last is used even if the text still does
// not fit.
constexpr float kSmallestPoints = 6;
constexpr float kWidthShare = 0.9F;
constexpr std::uint32_t kLetters = 0xFFFFFFFF;
constexpr std::uint32_t kOutline = 0xFF000000;

int TextWidth(const GlyphSet& glyphs, std::string_view text) {
  int width = 0;
  // The width is the sum of the glyphs' advances, the same sum DrawText uses to place each letter.
  for (const char c : text) width += glyphs.For(c).advance;
  return width;
}

// The largest of the sizes tried whose text fits the field's width.
float PointsFor(const Typeface& typeface, std::string_view message, int width) {
  float points = kMessagePoints;
  while (points > kSmallestPoints && TextWidth(typeface.Glyphs(points), message) > width * kWidthShare) points -= 1.5F;
  return points;
}

void DrawRun(std::span<std::uint32_t> field, int width, int height, int x, int y, int length, std::uint32_t pixel) {
  // Rows outside the field are dropped, and columns are clipped to 0 through width - 1.
  if (y < 0 || y >= height) return;
  for (int i = std::max(x, 0); i < std::min(x + length, width); ++i)
    field[static_cast<std::size_t>(y) * width + i] = pixel;
}

void DrawText(std::span<std::uint32_t> field, int width, int height, const GlyphSet& glyphs, std::string_view text,
              int left, int top, int dx, int dy, std::uint32_t pixel) {
  int x = left;
  for (const char c : text) {
    const Glyph& glyph = glyphs.For(c);
    for (const GlyphRun& run : glyph.runs)
      DrawRun(field, width, height, x + run.x + dx, top + run.y + dy, run.length, pixel);
    x += glyph.advance;
  }
}

}  // namespace

void PrintFieldMessage(std::span<std::uint32_t> field, int width, int height, const Typeface& typeface,
                       std::string_view message) {
  const GlyphSet& glyphs = typeface.Glyphs(PointsFor(typeface, message, width));
  // If the text is still wider than the field at the smallest size, left goes negative and DrawRun
  // clips it.
  const int left = (width - TextWidth(glyphs, message)) / 2;
  const int top = (height - glyphs.line_height) / 2;
  // The outline: the letters moved a pixel each way, beneath them.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) DrawText(field, width, height, glyphs, message, left, top, dx, dy, kOutline);
    }
  }
  // White goes last so that it covers the outline wherever the two overlap.
  DrawText(field, width, height, glyphs, message, left, top, 0, 0, kLetters);
}

}  // namespace tarvolix
