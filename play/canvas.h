#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "play/pixel_image.h"

namespace tarvolix {

class Typeface;

// A colour value as the game writes it: red + 256 x green + 65536 x blue.
// -1 (all bits set) is drawn as white and then reads back as 0xFFFFFF.
using Colour = std::int32_t;

constexpr Colour Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 255;
constexpr Colour kKeyGreen = Rgb(0, 255, 0);

// The play-field canvas: 632 x 446 exact 24-bit pixels, kept in the layout the
// window paints natively (0xFFRRGGBB per pixel), so showing it needs no pass of
// its own. Colour values are converted in the drawing calls instead.
// Coordinates are single-precision pixels, rounded halves to even; whatever
// falls outside the canvas is clipped.
class Canvas {
 public:
  static constexpr int ScaleWidth = 632;
  static constexpr int ScaleHeight = 446;
  static constexpr int kBytesPerLine = ScaleWidth * 4;
  static constexpr float kDefaultFontSize = 8.25F;

  // The typeface must outlive the canvas.
  explicit Canvas(const Typeface& typeface);

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills with the back colour (black); cursor to (0, 0).
  void Cls();
  void PSet(float x, float y, Colour colour);
  // Straight line, both ends included; cursor to (x2, y2).
  void Line(float x1, float y1, float x2, float y2, Colour colour);
  // Outline of the rectangle with corners (x1, y1) and (x2, y2), both included.
  void Box(float x1, float y1, float x2, float y2, Colour colour);
  // The filled rectangle: (x, y)-(x + 2, y + 2) covers 3 x 3 pixels.
  void FilledBox(float x1, float y1, float x2, float y2, Colour colour);
  // The colour stored at (x, y); -1 outside the canvas.
  Colour Point(float x, float y) const;

  // Draws the text in the fore colour (white) with its top left at the cursor;
  // the background stays as it was. Then the cursor goes to the start of the
  // next line, as a printed line does.
  void Print(std::string_view text);

  float CurrentX() const { return current_x_; }
  float CurrentY() const { return current_y_; }
  void SetCurrentX(float x) { current_x_ = x; }
  void SetCurrentY(float y) { current_y_ = y; }
  float FontSize() const { return font_size_; }
  void SetFontSize(float points);
  // Rasterises a size ahead of its first use, so printing at it allocates nothing.
  void PrepareFontSize(float points) const;

  // Copies the w x h block at (src_x, src_y) of the source to (x, y), leaving the
  // canvas unchanged wherever the source pixel is the key colour.
  void TransparentBlt(int x, int y, const PixelImage& source, int src_x, int src_y, int width, int height, Colour key);

  // The pixel rows, ScaleHeight rows of kBytesPerLine bytes: what the window shows.
  const std::uint32_t* Bits() const { return pixels_->data(); }
  // Row y (0 to ScaleHeight - 1) for drawing that writes whole rows at once.
  std::uint32_t* MutableRow(int y) { return pixels_->data() + y * ScaleWidth; }

 private:
  void FillSpan(int x1, int x2, int y, std::uint32_t pixel);
  void FillColumn(int x, int y1, int y2, std::uint32_t pixel);

  using PixelArray = std::array<std::uint32_t, ScaleWidth * ScaleHeight>;
  std::unique_ptr<PixelArray> pixels_;
  const Typeface& typeface_;
  float current_x_ = 0;
  float current_y_ = 0;
  float font_size_ = kDefaultFontSize;
};

// Canvas pixel layout <-> colour values.
constexpr std::uint32_t PixelFromColour(Colour colour) {
  const auto value = static_cast<std::uint32_t>(colour);
  const std::uint32_t red = value & 0xFFU;
  const std::uint32_t green = (value >> 8) & 0xFFU;
  const std::uint32_t blue = (value >> 16) & 0xFFU;
  return 0xFF000000U | (red << 16) | (green << 8) | blue;
}

constexpr Colour ColourFromPixel(std::uint32_t pixel) {
  const std::uint32_t red = (pixel >> 16) & 0xFFU;
  const std::uint32_t green = (pixel >> 8) & 0xFFU;
  const std::uint32_t blue = pixel & 0xFFU;
  return static_cast<Colour>(red | (green << 8) | (blue << 16));
}

}  // namespace tarvolix
