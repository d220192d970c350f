#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "assets/tools/art_picture.h"
#include "assets/tools/art_sources.h"

namespace tarvolix::art {

// The picture scripts, in the order they are made: later ones stamp frames of the sheet.
inline constexpr const char* kPaletteFile = "palette.txt";
inline constexpr const char* kFontFile = "font.txt";
inline constexpr const char* kSheetScript = "sprites.txt";
inline constexpr std::array kPictureScripts = {kSheetScript, "score_table.txt", "key_help.txt", "window_icon.txt"};

// The transparent key colour of the sheet and the icon.
inline constexpr Rgb kKeyGreen{0, 255, 0};
inline constexpr int kFrameSize = 32;

// Paints one picture script. `sheet` is the finished sprite sheet, or null while
// the sheet itself is being made. Commands (one per line, '#' comments):
//   picture <file.bmp> <width> <height> <fill char>   first line: size and ground
//   grid <x> <y>        character rows painted from (x, y) down, up to a line "end"
//   dots <char> <x>,<y> ...                           single pixels
//   dotrow <char> <x1> <x2> <y> <step>                a dotted line
//   text <x> <y> <char> <words>                       pixel-font text, top left at (x, y)
//   text-right <x> <y> <char> <words>                 the same, last column at x
//   frame <n> <x> <y>   frame n of the sheet, its key-colour pixels left out
// Anything painted outside the picture is an error, not clipped.
Picture RenderScript(const SourceText& script, const Palette& palette, const Font& font, const Picture* sheet);

// Makes every picture from the sources in the art folder.
std::vector<Picture> RenderArt(const std::filesystem::path& art_dir);

}  // namespace tarvolix::art
