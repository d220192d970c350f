#pragma once

#include <cstdint>
#include <vector>

#include "game/present/pixel_blocks.h"

namespace tarvolix {

// Shows a picture at a size that is not a whole multiple of its own, sharp:
// the picture widened by whole blocks to the next whole scale above, and that
// reduced smoothly (bilinear, sampled at each target pixel's centre) to the
// size wanted. Every edge between two source pixels is at most one target
// pixel soft, no pixel is wider than its neighbour by more than one, and a
// target pixel that lies wholly inside a source pixel has its exact colour.
// At a whole multiple every pixel becomes its exact block.
//
// The tables are made once per pair of sizes; scaling allocates nothing.
class SharpScaler {
 public:
  // Prepares for a source of the first size shown at the second, in pixels
  // (each at least 1).
  void Prepare(int source_width, int source_height, int target_width, int target_height);

  int TargetWidth() const { return static_cast<int>(columns_.size()); }
  int TargetHeight() const { return static_cast<int>(rows_.size()); }

  // Writes the part `area` of the target (whose first row is the target's
  // top row) from the source, which is only read. Pixels are 32 bits of four
  // 8-bit channels, each blended on its own.
  void Scale(SourceRows source, TargetRows target, BlockArea area);

  // Where a target pixel takes its colour along one axis: from source pixel
  // `first`, blended with the next one by `next_weight` / 256 (below 1).
  struct Tap {
    int first = 0;
    std::uint32_t next_weight = 0;
  };
  const std::vector<Tap>& Columns() const { return columns_; }
  const std::vector<Tap>& Rows() const { return rows_; }

 private:
  // A source row scaled across the area's columns, kept while rows need it.
  struct ScaledRow {
    int source_row = -1;
    std::vector<std::uint32_t> pixels;
  };
  const std::uint32_t* ScaledSourceRow(SourceRows source, int row, const BlockArea& area);
  void ScaleRowAcross(const std::uint32_t* source, const BlockArea& area, std::uint32_t* target);

  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // Each column's weight once per channel, its first source pixel, the
  // columns that blend two (those of the area being scaled between the two
  // iterators), and the pixels each column blends.
  std::vector<std::uint8_t> column_weights_;
  std::vector<int> column_first_;
  std::vector<int> blended_columns_;
  const int* blended_begin_ = nullptr;
  const int* blended_end_ = nullptr;
  std::vector<std::uint32_t> nearer_;
  std::vector<std::uint32_t> further_;
  // How many target columns start from each source pixel, and whether
  // each source row is best written out whole from these.
  std::vector<std::uint8_t> runs_;
  bool repeat_whole_rows_ = false;
  ScaledRow scaled_[2];
};

}  // namespace tarvolix
