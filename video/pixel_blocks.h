#pragma once

#include <cstdint>
#include <span>

namespace tarvolix {

// The smallest whole scale at which the field is at least 720 lines high: 2.
int DefaultVideoScale();
// The largest scale a video is made at: 8 (5056 x 3568).
constexpr int kLargestVideoScale = 8;

// The field, width x height pixels, as blocks of scale x scale pixels each:
// (width x scale) x (height x scale) pixels, row after row.
void ScaleIntoBlocks(std::span<const std::uint32_t> field, int width, int height, int scale,
                     std::span<std::uint32_t> blocks);

}  // namespace tarvolix
