#include "video/pixel_blocks.h"

#include <algorithm>

#include "play/canvas.h"

namespace tarvolix {

namespace {

constexpr int kLeastVideoLines = 720;

}  // namespace

int DefaultVideoScale() { return (kLeastVideoLines + Canvas::ScaleHeight - 1) / Canvas::ScaleHeight; }

void ScaleIntoBlocks(std::span<const std::uint32_t> field, int width, int height, int scale,
                     std::span<std::uint32_t> blocks) {
  const auto wide = static_cast<std::size_t>(width) * scale;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = field.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* first = blocks.data() + static_cast<std::size_t>(y) * scale * wide;
    for (int x = 0; x < width; ++x) std::fill_n(first + static_cast<std::size_t>(x) * scale, scale, source[x]);
    // The other lines of the row of blocks are the same as its first.
    for (int line = 1; line < scale; ++line) std::copy_n(first, wide, first + line * wide);
  }
}

}  // namespace tarvolix
