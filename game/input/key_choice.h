#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "play/held_keys.h"

namespace tarvolix {

// A key's place on the keyboard: the native scan code of its key events,
// under X the keycode (8 to 255), the same whatever the layout prints on it.
using ScanCode = std::uint32_t;
inline constexpr ScanCode kNoScanCode = 0;
inline constexpr ScanCode kLowestScanCode = 8;
inline constexpr ScanCode kHighestScanCode = 255;

constexpr bool IsScanCode(ScanCode code) { return code >= kLowestScanCode && code <= kHighestScanCode; }

// The keys the player chose for the six controls, each by its place. A
// control with none chosen keeps its default key, taken by what the layout
// prints on it as ever: the cursor keys, Z and X.
class KeyChoice {
 public:
  // The place chosen for the control, kNoScanCode for its default key.
  ScanCode Of(Control control) const { return scan_codes_[IndexOf(control)]; }
  bool Chosen(Control control) const { return Of(control) != kNoScanCode; }
  bool AllDefault() const;

  // A place for the control; kNoScanCode brings its default key back.
  void Choose(Control control, ScanCode code) { scan_codes_[IndexOf(control)] = code; }
  void BringBackDefaults() { scan_codes_ = {}; }

  // The control whose key is at this place, if one was chosen there.
  std::optional<Control> ControlAt(ScanCode code) const;

  bool operator==(const KeyChoice& other) const = default;

 private:
  std::array<ScanCode, kControlCount> scan_codes_{};
};

// The control a key event holds, from its place and from the game key code
// its label gives (held_keys.h), if any. A key chosen for a control holds that
// one and nothing else, whatever the layout prints on it; a default key holds
// its control only while no other key was chosen for it.
std::optional<Control> ControlOfKeyEvent(const KeyChoice& keys, ScanCode place, std::optional<int> default_key_code);

}  // namespace tarvolix
