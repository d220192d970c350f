#include "pixel_blocks.h"

#include <algorithm>
#include <cstring>

namespace tarvolix {

namespace {

// target[x] = source[x / scale] for x in [first, end): a partial block at
// either end, whole blocks between. Written for speed, as the whole picture
// goes through here on every frame shown at a larger scale.
void WidenRow(const std::uint32_t* source, int scale, std::uint32_t* target, int first, int end) {
  int x = first;
  const int first_whole = std::min(end, (first + scale - 1) / scale * scale);
  for (; x < first_whole; ++x) target[x] = source[x / scale];
  const int whole_end = first_whole + (end - first_whole) / scale * scale;
  const std::uint32_t* from = source + x / scale;
  std::uint32_t* to = target + x;
  std::uint32_t* const to_end = target + whole_end;
  if (scale == 2) {
    // One 64-bit store per source pixel.
    for (; to < to_end; to += 2, ++from) {
      const std::uint64_t pair = *from | static_cast<std::uint64_t>(*from) << 32;
      std::memcpy(to, &pair, sizeof pair);
    }
  } else {
    for (; to < to_end; to += scale, ++from) std::fill_n(to, scale, *from);
  }
  for (x = whole_end; x < end; ++x) target[x] = source[x / scale];
}

}  // namespace

void ExpandToBlocks(SourceRows source, int scale, TargetRows target, BlockArea area) {
  if (area.width <= 0 || area.height <= 0 || scale < 1) return;
  const int x_end = area.x + area.width;
  const int y_end = area.y + area.height;
  const std::size_t row_bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  for (int y = area.y; y < y_end;) {
    // The first target row of a source row is widened; the rest of its block
    // inside the area are copies of it.
    const int source_y = y / scale;
    const int block_end = std::min(y_end, (source_y + 1) * scale);
    std::uint32_t* widened = target.first + y * target.stride;
    WidenRow(source.first + source_y * source.stride, scale, widened, area.x, x_end);
    for (++y; y < block_end; ++y) std::memcpy(target.first + y * target.stride + area.x, widened + area.x, row_bytes);
  }
}

}  // namespace tarvolix
