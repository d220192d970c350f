#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/tools/art_picture.h"

namespace tarvolix::art {

// The sizes of the desktop icon: whole-number multiples of the 32 x 32 window icon.
inline constexpr std::array kHicolorSizes = {32, 64, 128, 256};

// The picture enlarged by a whole number: each pixel becomes a factor x factor
// block of its colour (nearest neighbour, no smoothing).
Picture Enlarge(const Picture& picture, int factor);

// The window icon among the pictures made from the art sources.
const Picture& WindowIcon(const std::vector<Picture>& pictures);

// Writes the icon as <folder>/<n>x<n>/apps/<icon name>.png for each size,
// the key green transparent, as the hicolor icon theme lays them out.
void WriteHicolorIcons(const Picture& window_icon, const std::string& icon_name, const std::filesystem::path& folder);

}  // namespace tarvolix::art
