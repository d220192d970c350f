#pragma once

#include <cstdint>
#include <vector>

#include "art_picture.h"

namespace tarvolix::art {

// A PNG of 8-bit red, green, blue and alpha, with the transparent colour's
// pixels fully transparent and every other pixel opaque. The image data is
// kept in stored (uncompressed) deflate blocks: no compression library needed.
std::vector<std::uint8_t> EncodePng(const Picture& picture, Rgb transparent);

}  // namespace tarvolix::art
