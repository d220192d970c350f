/*
 * Merges keyboard and pad holds into the GameState flags. keyboard_ and pads_ keep each device's
 * part, so a release rewrites the flag from whatever the other device still holds.
 */
#include "game/input/held_controls.h"

#include <optional>

namespace tarvolix {

void HeldControls::Write(Control control, bool held) { HeldFlag(state_, control) = ToFlag(held); }

void HeldControls::KeyDown(int key_code) {
  const std::optional<Control> control = ControlOfKey(key_code);
  if (!control) return;
  keyboard_[IndexOf(*control)] = true;
  Write(*control, true);
}

void HeldControls::KeyUp(int key_code) {
  const std::optional<Control> control = ControlOfKey(key_code);
  if (!control) return;
  keyboard_[IndexOf(*control)] = false;
  Write(*control, pads_[IndexOf(*control)]);
}

// A flag changes only where a pad holds it now or held it at the last reading. Pads left released
// never overwrite a key handler's flag.
void HeldControls::PadsHold(const ControlSet& pads) {
  for (const HeldKey& key : kHeldKeys) {
    const std::size_t index = IndexOf(key.control);
    if (pads[index]) {
      Write(key.control, true);
    } else if (pads_[index]) {
      Write(key.control, keyboard_[index]);
    }
  }
  pads_ = pads;
}

void HeldControls::ReleaseKeys() {
  keyboard_ = {};
  for (const HeldKey& key : kHeldKeys) Write(key.control, pads_[IndexOf(key.control)]);
}

}  // namespace tarvolix
