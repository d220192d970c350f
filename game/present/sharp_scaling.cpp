#include "present/sharp_scaling.h"

#include <algorithm>
#include <cstring>

namespace tarvolix {

namespace {

constexpr std::uint32_t kWeightOne = 256;
constexpr std::uint32_t kEvenChannels = 0x00FF00FFU;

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
      tap.next_weight = static_cast<std::uint32_t>((remainder * kWeightOne + denominator / 2) / denominator);
    }
  }
  return taps;
}

// a x (256 - w) / 256 + b x w / 256 in each 8-bit channel; w = 0 gives a exactly.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t keep = kWeightOne - w;
  const std::uint32_t even = (((a & kEvenChannels) * keep + (b & kEvenChannels) * w) >> 8) & kEvenChannels;
  const std::uint32_t odd = (((a >> 8) & kEvenChannels) * keep + ((b >> 8) & kEvenChannels) * w) & ~kEvenChannels;
  return even | odd;
}

void ScaleRowAcross(const std::uint32_t* source, const SharpScaler::Tap* taps, int count, std::uint32_t* target) {
  for (int x = 0; x < count; ++x) {
    const SharpScaler::Tap tap = taps[x];
    const std::uint32_t near = source[tap.first];
    target[x] = tap.next_weight == 0 ? near : Blend(near, source[tap.first + 1], tap.next_weight);
  }
}

void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight, int count,
               std::uint32_t* target) {
  for (int x = 0; x < count; ++x) target[x] = Blend(upper[x], lower[x], weight);
}

}  // namespace

void SharpScaler::Prepare(int source_width, int source_height, int target_width, int target_height) {
  columns_ = AxisTaps(source_width, target_width);
  rows_ = AxisTaps(source_height, target_height);
  for (ScaledRow& row : scaled_) {
    row.source_row = -1;
    row.pixels.assign(static_cast<std::size_t>(target_width), 0);
  }
}

const std::uint32_t* SharpScaler::ScaledSourceRow(SourceRows source, int row, const BlockArea& area) {
  for (const ScaledRow& kept : scaled_) {
    if (kept.source_row == row) return kept.pixels.data();
  }
  // Rows are asked for from the top down, a blended row the upper one
  // first: the row above the one asked for is the one to keep.
  ScaledRow& slot = scaled_[0].source_row == row - 1 ? scaled_[1] : scaled_[0];
  slot.source_row = row;
  ScaleRowAcross(source.first + row * source.stride, columns_.data() + area.x, area.width, slot.pixels.data());
  return slot.pixels.data();
}

void SharpScaler::Scale(SourceRows source, TargetRows target, BlockArea area) {
  area.width = std::min(area.width, TargetWidth() - area.x);
  area.height = std::min(area.height, TargetHeight() - area.y);
  if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) return;
  // The rows kept are scaled across this area's columns only.
  for (ScaledRow& row : scaled_) row.source_row = -1;
  const std::size_t bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  for (int y = area.y; y < area.y + area.height; ++y) {
    const Tap tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = target.first + y * target.stride + area.x;
    const std::uint32_t* upper = ScaledSourceRow(source, tap.first, area);
    if (tap.next_weight == 0) {
      std::memcpy(out, upper, bytes);
    } else {
      const std::uint32_t* lower = ScaledSourceRow(source, tap.first + 1, area);
      BlendRows(upper, lower, tap.next_weight, area.width, out);
    }
  }
}

}  // namespace tarvolix
