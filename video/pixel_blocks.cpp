#include "video/pixel_blocks.h"

#include <algorithm>
#include "play/canvas.h"

namespace tarvolix {

namespace {

constexpr int kLeastVideoLines = 720;

// BT.601 in the limited range, in 16-bit fixed point, rounded to nearest:
// luma 16 + (65.481 R + 128.553 G + 24.966 B) / 255, the differences
// 128 + (-37.797 R - 74.203 G + 112 B) / 255 and 128 + (112 R - 93.786 G - 18.214 B) / 255.
constexpr int kHalf = 1 << 15;
std::uint8_t Luma(int r, int g, int b) {
  return static_cast<std::uint8_t>((16829 * r + 33039 * g + 6416 * b + (16 << 16) + kHalf) >> 16);
}
std::uint8_t BlueDifference(int r, int g, int b) {
  return static_cast<std::uint8_t>((-9714 * r - 19070 * g + 28784 * b + (128 << 16) + kHalf) >> 16);
}
std::uint8_t RedDifference(int r, int g, int b) {
  return static_cast<std::uint8_t>((28784 * r - 24103 * g - 4681 * b + (128 << 16) + kHalf) >> 16);
}

std::uint8_t Average(int a, int b, int c, int d) { return static_cast<std::uint8_t>((a + b + c + d + 2) >> 2); }

}  // namespace

int DefaultVideoScale() { return (kLeastVideoLines + Canvas::ScaleHeight - 1) / Canvas::ScaleHeight; }

YuvBlocks::YuvBlocks(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      luma_(static_cast<std::size_t>(width) * height),
      blue_(luma_.size()),
      red_(luma_.size()),
      column_(static_cast<std::size_t>(width) * scale) {
  for (std::size_t x = 0; x < column_.size(); ++x) column_[x] = static_cast<int>(x) / scale;
}

void YuvBlocks::Convert(std::span<const std::uint32_t> field, const YuvPlanes& out) {
  ConvertField(field);
  const int wide = Width();
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* first = out.y + static_cast<std::ptrdiff_t>(y) * scale_ * out.y_stride;
    Stretch(luma_.data() + static_cast<std::ptrdiff_t>(y) * width_, scale_, first);
    // The other lines of the row of blocks are the same as its first.
    for (int line = 1; line < scale_; ++line) std::copy_n(first, wide, first + line * out.y_stride);
  }
  // Each chroma sample covers 2 x 2 luma pixels: the field pixels under them.
  for (int cy = 0; cy < Height() / 2; ++cy) {
    const std::ptrdiff_t top = static_cast<std::ptrdiff_t>(2 * cy / scale_) * width_;
    const std::ptrdiff_t bottom = static_cast<std::ptrdiff_t>((2 * cy + 1) / scale_) * width_;
    ChromaLine(blue_.data() + top, blue_.data() + bottom, out.u + static_cast<std::ptrdiff_t>(cy) * out.u_stride);
    ChromaLine(red_.data() + top, red_.data() + bottom, out.v + static_cast<std::ptrdiff_t>(cy) * out.v_stride);
  }
}

// The field holds long runs of one colour: a pixel like the one before it
// takes that one's values.
void YuvBlocks::ConvertField(std::span<const std::uint32_t> field) {
  std::uint32_t last = ~field[0];
  std::uint8_t luma = 0;
  std::uint8_t blue = 0;
  std::uint8_t red = 0;
  for (std::size_t i = 0; i < luma_.size(); ++i) {
    if (field[i] != last) {
      last = field[i];
      const int r = static_cast<int>((last >> 16) & 0xFF);
      const int g = static_cast<int>((last >> 8) & 0xFF);
      const int b = static_cast<int>(last & 0xFF);
      luma = Luma(r, g, b);
      blue = BlueDifference(r, g, b);
      red = RedDifference(r, g, b);
    }
    luma_[i] = luma;
    blue_[i] = blue;
    red_[i] = red;
  }
}

void YuvBlocks::Stretch(const std::uint8_t* source, int times, std::uint8_t* out) const {
  // The default scale's luma and chroma, in loops the compiler makes wide.
  if (times == 1) {
    std::copy_n(source, width_, out);
    return;
  }
  if (times == 2) {
    for (int x = 0; x < width_; ++x) {
      out[2 * x] = source[x];
      out[2 * x + 1] = source[x];
    }
    return;
  }
  for (int x = 0; x < width_; ++x) {
    for (int i = 0; i < times; ++i) *out++ = source[x];
  }
}

void YuvBlocks::ChromaLine(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out) const {
  // At an even scale the rows and the columns under a sample are one field pixel's.
  if (scale_ % 2 == 0) {
    Stretch(top, scale_ / 2, out);
    return;
  }
  for (int cx = 0; cx < Width() / 2; ++cx) {
    const int left = column_[2 * cx];
    const int right = column_[2 * cx + 1];
    out[cx] = Average(top[left], top[right], bottom[left], bottom[right]);
  }
}

}  // namespace tarvolix
