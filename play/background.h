#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "play/canvas.h"
#include "play/starfield.h"

namespace tarvolix {

constexpr int kFieldColumns = 640;
constexpr std::int32_t kNoGround = std::numeric_limits<std::int32_t>::max();

// The first row of the ground in each screen column of a frame; kNoGround
// where the column shows none.
using GroundTops = std::array<std::int32_t, kFieldColumns>;

// Draws what clearing the canvas, then the stars, then every ground column
// (red, with its top pixel white) would leave, writing each pixel once.
void DrawBackground(Canvas& canvas, const StarPixels& stars, const GroundTops& tops);

}  // namespace tarvolix
