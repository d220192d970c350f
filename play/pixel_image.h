#pragma once

#include <cstdint>
#include <vector>

namespace tarvolix {

// A picture held in the canvas's pixel layout (0xFFRRGGBB), row by row from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace tarvolix
