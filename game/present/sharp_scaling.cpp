#include "game/present/sharp_scaling.h"

#include <algorithm>
#include <cstring>

namespace tarvolix {

namespace {

// Weights are 8 bits: a blend takes (256 - w) / 256 of one pixel and w / 256
// of the other, so a weight of 0 keeps a pixel exactly.
constexpr std::int64_t kWeightOne = 256;
constexpr std::uint32_t kLargestWeight = 255;
constexpr int kChannels = 4;

// Where each of `target` pixels samples a source of `source` pixels widened
// `widen` times and reduced to `target`: its centre mapped into the widened
// picture, between the two widened pixels around it. Only where those come
// from two source pixels does the target pixel blend them. Whole numbers
// throughout: the centre of target pixel d lies at
// ((2d + 1) x source x widen - target) / (2 x target) widened pixels.
std::vector<SharpScaler::Tap> AxisTaps(int source, int target) {
  const int widen = std::max(1, (target + source - 1) / source);
  const std::int64_t denominator = 2 * std::int64_t{target};
  std::vector<SharpScaler::Tap> taps(static_cast<std::size_t>(target));
  for (int d = 0; d < target; ++d) {
    const std::int64_t numerator = (2 * std::int64_t{d} + 1) * source * widen - target;
    const std::int64_t widened = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    SharpScaler::Tap& tap = taps[static_cast<std::size_t>(d)];
    tap.first = static_cast<int>(widened / widen);
    const bool crosses = (widened + 1) % widen == 0 && tap.first + 1 < source;
    if (crosses) {
      const auto weight = static_cast<std::uint32_t>((remainder * kWeightOne + denominator / 2) / denominator);
      tap.next_weight = std::min(weight, kLargestWeight);
    }
  }
  return taps;
}

// Thirty-two bytes at a time, widened to 16 bits for the products: plain
// vector code at any optimisation level, made both for any x86-64 (SSE2) and
// for processors with AVX2, the one that fits chosen as the program loads.
// The loops are written out in each function, so each is made for its target.
using ByteLanes = std::uint8_t __attribute__((vector_size(32)));
using WordLanes = std::uint16_t __attribute__((vector_size(64)));
constexpr std::size_t kLanes = sizeof(ByteLanes);

inline std::uint8_t BlendByte(std::uint8_t a, std::uint8_t b, unsigned weight) {
  return static_cast<std::uint8_t>((a * (256 - weight) + b * weight) >> 8);
}

// out = a x (256 - w) / 256 + b x w / 256, byte by byte (each channel on its
// own), with a weight for each byte.
[[gnu::target_clones("avx2", "default")]] void BlendBytes(const std::uint8_t* a, const std::uint8_t* b,
                                                          const std::uint8_t* weights, std::size_t count,
                                                          std::uint8_t* out) {
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    ByteLanes from;
    ByteLanes to;
    ByteLanes by;
    __builtin_memcpy(&from, a + i, kLanes);
    __builtin_memcpy(&to, b + i, kLanes);
    __builtin_memcpy(&by, weights + i, kLanes);
    const WordLanes weight = __builtin_convertvector(by, WordLanes);
    const WordLanes mixed =
        __builtin_convertvector(from, WordLanes) * (256 - weight) + __builtin_convertvector(to, WordLanes) * weight;
    const ByteLanes result = __builtin_convertvector(mixed >> 8, ByteLanes);
    __builtin_memcpy(out + i, &result, kLanes);
  }
  for (; i < count; ++i) out[i] = BlendByte(a[i], b[i], weights[i]);
}

// The same with one weight for all.
[[gnu::target_clones("avx2", "default")]] void BlendBytes(const std::uint8_t* a, const std::uint8_t* b,
                                                          std::uint16_t weight, std::size_t count, std::uint8_t* out) {
  const WordLanes weights = WordLanes{} + weight;
  const WordLanes keep = 256 - weights;
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    ByteLanes from;
    ByteLanes to;
    __builtin_memcpy(&from, a + i, kLanes);
    __builtin_memcpy(&to, b + i, kLanes);
    const WordLanes mixed =
        __builtin_convertvector(from, WordLanes) * keep + __builtin_convertvector(to, WordLanes) * weights;
    const ByteLanes result = __builtin_convertvector(mixed >> 8, ByteLanes);
    __builtin_memcpy(out + i, &result, kLanes);
  }
  for (; i < count; ++i) out[i] = BlendByte(a[i], b[i], weight);
}

// Each source pixel written out as many times as target columns start from
// it, `kQuad` at a time whatever the count, which is at most that.
using Quad = std::uint32_t __attribute__((vector_size(16)));
constexpr int kQuad = sizeof(Quad) / sizeof(std::uint32_t);

void RepeatEach(const std::uint32_t* source, const std::uint8_t* runs, int count, std::uint32_t* target) {
  for (int i = 0; i < count; ++i) {
    const Quad copies = Quad{} + source[i];
    __builtin_memcpy(target, &copies, sizeof copies);
    target += runs[i];
  }
}

const std::uint8_t* Bytes(const std::uint32_t* pixels) { return reinterpret_cast<const std::uint8_t*>(pixels); }
std::uint8_t* Bytes(std::uint32_t* pixels) { return reinterpret_cast<std::uint8_t*>(pixels); }

}  // namespace

void SharpScaler::Prepare(int source_width, int source_height, int target_width, int target_height) {
  columns_ = AxisTaps(source_width, target_width);
  rows_ = AxisTaps(source_height, target_height);
  const auto width = static_cast<std::size_t>(target_width);
  column_weights_.resize(width * kChannels);
  column_first_.resize(width);
  blended_columns_.clear();
  for (std::size_t x = 0; x < width; ++x) {
    std::fill_n(column_weights_.begin() + static_cast<std::ptrdiff_t>(x * kChannels), kChannels,
                static_cast<std::uint8_t>(columns_[x].next_weight));
    column_first_[x] = columns_[x].first;
    if (columns_[x].next_weight != 0) blended_columns_.push_back(static_cast<int>(x));
  }
  std::vector<int> runs(static_cast<std::size_t>(source_width), 0);
  for (const Tap& tap : columns_) ++runs[static_cast<std::size_t>(tap.first)];
  repeat_whole_rows_ = *std::max_element(runs.begin(), runs.end()) <= kQuad;
  runs_.assign(runs.begin(), runs.end());
  // Room for the last repeat's spare copies.
  nearer_.assign(width + kQuad, 0);
  further_.assign(width + kQuad, 0);
  for (ScaledRow& row : scaled_) {
    row.source_row = -1;
    row.pixels.assign(width, 0);
  }
}

void SharpScaler::ScaleRowAcross(const std::uint32_t* source, const BlockArea& area, std::uint32_t* target) {
  // The two source pixels of each target pixel side by side, then blended
  // all at once. Where a column blends nothing its weight is 0, and whatever
  // stands beside it counts for nothing: only the blended columns need it.
  // Bounds in locals: the stores below could otherwise alias them.
  const int* const first = column_first_.data() + area.x;
  const int width = area.width;
  const int left = area.x;
  std::uint32_t* nearer = nearer_.data();
  std::uint32_t* further = further_.data();
  if (repeat_whole_rows_) {
    // Faster to write the whole row than to look up each column: each
    // column's pixel, and the one after it (for the last pixel's columns,
    // which blend nothing, none).
    const int count = static_cast<int>(runs_.size());
    RepeatEach(source, runs_.data(), count, nearer);
    RepeatEach(source + 1, runs_.data(), count - 1, further);
    nearer += left;
    further += left;
  } else {
    for (int x = 0; x < width; ++x) nearer[x] = source[first[x]];
    const int* const blended_end = blended_end_;
    for (const int* column = blended_begin_; column != blended_end; ++column) {
      const int x = *column - left;
      further[x] = source[first[x] + 1];
    }
  }
  BlendBytes(Bytes(nearer), Bytes(further), column_weights_.data() + static_cast<std::ptrdiff_t>(area.x) * kChannels,
             static_cast<std::size_t>(area.width) * kChannels, Bytes(target));
}

const std::uint32_t* SharpScaler::ScaledSourceRow(SourceRows source, int row, const BlockArea& area) {
  for (const ScaledRow& kept : scaled_) {
    if (kept.source_row == row) return kept.pixels.data();
  }
  // Rows are asked for from the top down, a blended row the upper one
  // first: the row above the one asked for is the one to keep.
  ScaledRow& slot = scaled_[0].source_row == row - 1 ? scaled_[1] : scaled_[0];
  slot.source_row = row;
  ScaleRowAcross(source.first + row * source.stride, area, slot.pixels.data());
  return slot.pixels.data();
}

void SharpScaler::Scale(SourceRows source, TargetRows target, BlockArea area) {
  area.width = std::min(area.width, TargetWidth() - area.x);
  area.height = std::min(area.height, TargetHeight() - area.y);
  if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) return;
  // The rows kept are scaled across this area's columns only.
  for (ScaledRow& row : scaled_) row.source_row = -1;
  const int* const all_begin = blended_columns_.data();
  const int* const all_end = all_begin + blended_columns_.size();
  blended_begin_ = std::lower_bound(all_begin, all_end, area.x);
  blended_end_ = std::lower_bound(blended_begin_, all_end, area.x + area.width);
  const std::size_t bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  const int bottom = area.y + area.height;
  for (int y = area.y; y < bottom; ++y) {
    const Tap tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = target.first + y * target.stride + area.x;
    const std::uint32_t* upper = ScaledSourceRow(source, tap.first, area);
    if (tap.next_weight == 0) {
      std::memcpy(out, upper, bytes);
    } else {
      const std::uint32_t* lower = ScaledSourceRow(source, tap.first + 1, area);
      BlendBytes(Bytes(upper), Bytes(lower), static_cast<std::uint16_t>(tap.next_weight), bytes, Bytes(out));
    }
  }
}

}  // namespace tarvolix
