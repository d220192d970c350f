#pragma once

#include <cstdint>
#include <span>

#include "play/pixel_image.h"

namespace tarvolix {

// Decodes an uncompressed 24-bit BMP file, bottom-up or top-down, into the
// canvas's pixel layout. Anything else, or a file too short for what its
// header promises, throws std::runtime_error saying what is wrong.
PixelImage DecodeBmp(std::span<const std::uint8_t> file);

}  // namespace tarvolix
