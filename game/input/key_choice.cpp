/*
 * Maps key events to controls. A key chosen by its place wins, and a default key counts only while
 * its control has no chosen place.
 */
#include "game/input/key_choice.h"

#include <algorithm>

namespace tarvolix {

bool KeyChoice::AllDefault() const {
  return std::all_of(scan_codes_.begin(), scan_codes_.end(), [](ScanCode code) { return code == kNoScanCode; });
}

std::optional<Control> KeyChoice::ControlAt(ScanCode code) const {
  // kNoScanCode marks unchosen controls, so it must match none of them.
  if (code == kNoScanCode) return std::nullopt;
  for (const HeldKey& key : kHeldKeys) {
    if (Of(key.control) == code) return key.control;
  }
  return std::nullopt;
}

std::optional<Control> ControlOfKeyEvent(const KeyChoice& keys, ScanCode place, std::optional<int> default_key_code) {
  if (const std::optional<Control> chosen = keys.ControlAt(place)) return chosen;
  if (!default_key_code) return std::nullopt;
  const std::optional<Control> control = ControlOfKey(*default_key_code);
  // With fire chosen elsewhere, Z yields nothing.
  if (!control || keys.Chosen(*control)) return std::nullopt;
  return control;
}

}  // namespace tarvolix
