#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvolix {

class Typeface;

// A message across the middle of the field, as the window shows the
// level-end message over a replay: white letters of the canvas's font with a
// dark outline, about 18 pixels high, narrowed to nine tenths of the field's
// width when longer. Written into a copy of the field, never the canvas.
void PrintFieldMessage(std::span<std::uint32_t> field, int width, int height, const Typeface& typeface,
                       std::string_view message);

}  // namespace tarvolix
