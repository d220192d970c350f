#include "game/present/pixel_blocks.h"

#include <algorithm>
#include <cstring>

namespace tarvolix {

namespace {

// The target rows of one source row that lie inside the area.
struct BlockRows {
  std::uint32_t* first;
  std::ptrdiff_t stride;
  int count;
};

// Pixels first to end of a target row where blocks are cut by the area's
// left or right edge.
void WidenPart(const std::uint32_t* source, int scale, std::uint32_t* target, int first, int end) {
  for (int x = first; x < end; ++x) target[x] = source[x / scale];
}

// At scale 2 each source pixel is one 64-bit store of two target pixels.
void WidenByTwo(const std::uint32_t* from, const std::uint32_t* from_end, std::uint32_t* to) {
  for (; from < from_end; ++from, to += 2) {
    const std::uint64_t pair = *from | static_cast<std::uint64_t>(*from) << 32;
    std::memcpy(to, &pair, sizeof pair);
  }
}

// Whole blocks from target column first_whole to whole_end: the first row is
// widened once, the others are copies of it.
void WidenWholeBlocks(const std::uint32_t* source, int scale, const BlockRows& rows, int first_whole, int whole_end) {
  const std::uint32_t* from = source + first_whole / scale;
  const std::uint32_t* const from_end = source + whole_end / scale;
  std::uint32_t* to = rows.first + first_whole;
  if (scale == 2) {
    WidenByTwo(from, from_end, to);
  } else {
    for (; from < from_end; ++from, to += scale) std::fill_n(to, scale, *from);
  }
  const std::size_t bytes = static_cast<std::size_t>(whole_end - first_whole) * sizeof(std::uint32_t);
  for (int row = 1; row < rows.count; ++row) {
    std::memcpy(rows.first + row * rows.stride + first_whole, rows.first + first_whole, bytes);
  }
}

// Target columns first to end of the rows of one source row.
void WidenRows(const std::uint32_t* source, int scale, const BlockRows& rows, int first, int end) {
  const int first_whole = std::min(end, (first + scale - 1) / scale * scale);
  const int whole_end = std::max(first_whole, end / scale * scale);
  WidenWholeBlocks(source, scale, rows, first_whole, whole_end);
  for (int row = 0; row < rows.count; ++row) {
    std::uint32_t* target = rows.first + row * rows.stride;
    WidenPart(source, scale, target, first, first_whole);
    WidenPart(source, scale, target, whole_end, end);
  }
}

}  // namespace

void ExpandToBlocks(SourceRows source, int scale, TargetRows target, BlockArea area) {
  if (area.width <= 0 || area.height <= 0 || scale < 1) return;
  const int y_end = area.y + area.height;
  for (int y = area.y; y < y_end;) {
    const int source_y = y / scale;
    const int block_end = std::min(y_end, (source_y + 1) * scale);
    const BlockRows rows{target.first + y * target.stride, target.stride, block_end - y};
    WidenRows(source.first + source_y * source.stride, scale, rows, area.x, area.x + area.width);
    y = block_end;
  }
}

}  // namespace tarvolix
