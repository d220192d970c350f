#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvolix {

// Rows of 32-bit pixels; the stride counts pixels from one row to the next.
struct SourceRows {
  const std::uint32_t* first = nullptr;
  std::ptrdiff_t stride = 0;
};
struct TargetRows {
  std::uint32_t* first = nullptr;
  std::ptrdiff_t stride = 0;
};

// A rectangle of the enlarged picture, in its own pixels from its top left.
struct BlockArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Writes the part `area` of the source enlarged `scale` times (scale >= 1):
// source pixel (x, y) becomes the scale x scale block at (x * scale, y * scale)
// of the target, whose first row is the enlarged picture's top row. Only the
// pixels inside `area` are written; the source is only read.
void ExpandToBlocks(SourceRows source, int scale, TargetRows target, BlockArea area);

}  // namespace tarvolix
