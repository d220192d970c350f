#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvolix::art {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One finished picture: the BMP file it becomes and its pixels, row by row from the top.
struct Picture {
  std::string file_name;
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace tarvolix::art
