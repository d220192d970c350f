#pragma once

#include <filesystem>

#include "assets/tools/art_picture.h"

namespace tarvolix::art {

// Writes the picture as a PNG file of 8-bit red, green, blue and alpha, with
// the transparent colour's pixels fully transparent and every other pixel
// opaque, compressed as far as the writer goes. Throws when it cannot.
void WritePng(const Picture& picture, Rgb transparent, const std::filesystem::path& path);

}  // namespace tarvolix::art
