#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvolix {

// The text of the sound file assets/sound/<name>.txt as it was when the
// program was built; empty when there is no such file.
std::span<const std::uint8_t> EmbeddedSoundText(std::string_view name);

}  // namespace tarvolix
