#pragma once

#include <cstdint>
#include <span>

namespace tarvolix::assets {

// The pictures compiled into the program, each the bytes of a 24-bit BMP file.

// The 320 x 32 sprite sheet: ten 32 x 32 frames, RGB(0, 255, 0) transparent.
std::span<const std::uint8_t> SpriteSheetBmp();
// The 144 x 169 score-table picture of the menu panel.
std::span<const std::uint8_t> ScoreTableBmp();
// The 43 x 43 key-help picture: the direction pad.
std::span<const std::uint8_t> KeyHelpBmp();
// The 32 x 32 window icon: the ship on the key colour, which is its transparency mask.
std::span<const std::uint8_t> WindowIconBmp();

}  // namespace tarvolix::assets
