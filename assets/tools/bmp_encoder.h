#pragma once

#include <cstdint>
#include <vector>

#include "assets/tools/art_picture.h"

namespace tarvolix::art {

// An uncompressed 24-bit BMP: bottom-up rows, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

}  // namespace tarvolix::art
