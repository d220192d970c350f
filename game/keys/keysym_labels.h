#pragma once

#include <cstdint>

#include <QString>

namespace tarvolix {

// What a key is shown by, from the symbol its layout gives it without Shift
// (an X keysym): a letter or sign as printed on the key, in capitals where
// it has them ("Z", "Ü", "É", ";"); the keys without one by a short name
// ("Left", "Space", "Ctrl", "Num 5", "F3"). Empty for no symbol.
QString LabelOfKeysym(std::uint32_t keysym);

}  // namespace tarvolix
