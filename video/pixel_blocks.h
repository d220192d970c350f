#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarvolix {

// The smallest whole scale at which the field is at least 720 lines high: 2.
int DefaultVideoScale();
// The largest scale a video is made at: 8 (5056 x 3568).
constexpr int kLargestVideoScale = 8;

// A picture in planar Y'CbCr 4:2:0: the full-size luma plane and the two
// chroma planes of half the width and height, each with its own stride.
struct YuvPlanes {
  std::uint8_t* y = nullptr;
  std::uint8_t* u = nullptr;
  std::uint8_t* v = nullptr;
  int y_stride = 0;
  int u_stride = 0;
  int v_stride = 0;
};

// The field, width x height pixels of 0xFFRRGGBB, as blocks of scale x scale
// pixels each, in BT.601 limited-range Y'CbCr 4:2:0 of (width x scale) x
// (height x scale) pixels. Each field pixel is converted once; at an even
// scale every block covers whole chroma samples and keeps its colour
// exactly, at an odd one a chroma sample on a block's edge averages the
// pixels it covers. The scaled width and height must be even.
class YuvBlocks {
 public:
  YuvBlocks(int width, int height, int scale);

  int Width() const { return width_ * scale_; }
  int Height() const { return height_ * scale_; }

  // The field given (width x height pixels) into the planes given.
  void Convert(std::span<const std::uint32_t> field, const YuvPlanes& out);

 private:
  void ConvertField(std::span<const std::uint32_t> field);
  // Each value of a field row the times given, one after another.
  void Stretch(const std::uint8_t* source, int times, std::uint8_t* out) const;
  // One line of a chroma plane from the two field rows beneath it.
  void ChromaLine(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out) const;

  int width_;
  int height_;
  int scale_;
  // The field converted, a plane each, at its own size.
  std::vector<std::uint8_t> luma_;
  std::vector<std::uint8_t> blue_;
  std::vector<std::uint8_t> red_;
  // The field's column under each column of the picture.
  std::vector<int> column_;
};

}  // namespace tarvolix
