/*
 * Keeps the GameState's six held flags as the union of what the keyboard and the pads hold. Key
 * codes map to controls, and each control maps to its flag. keyboard_ and pads_ store each
 * device's part, so when one device lets go, the flag is rewritten from the other's part.
 */
#include "held_controls.h"

#include <optional>

#include "held_keys.h"

namespace tarvolix {

namespace {

// Only the six game keys map to a control. Any other code yields nullopt, which KeyDown and KeyUp
// ignore.
std::optional<Control> ControlOfKey(int key_code) {
  switch (key_code) {
    case kKeyLeft: return Control::kLeft;
    case kKeyRight: return Control::kRight;
    case kKeyUp: return Control::kUp;
    case kKeyDown: return Control::kDown;
    case kKeyZ: return Control::kFire;
    case kKeyX: return Control::kBomb;
    default: return std::nullopt;
  }
}

// kBomb breaks out to the final return, so every Control yields a flag reference.
Flag& FlagOf(GameState& state, Control control) {
  switch (control) {
    case Control::kLeft: return state.LeftHeld;
    case Control::kRight: return state.RightHeld;
    case Control::kUp: return state.UpHeld;
    case Control::kDown: return state.DownHeld;
    case Control::kFire: return state.FireHeld;
    case Control::kBomb: break;
  }
  return state.BombHeld;
}

constexpr std::array<Control, kControlCount> kControls{Control::kLeft, Control::kRight, Control::kUp,
                                                       Control::kDown, Control::kFire,  Control::kBomb};

}  // namespace

void HeldControls::Write(Control control, bool held) { FlagOf(state_, control) = ToFlag(held); }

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
  // A pad still holding the control keeps the flag held. For example, releasing Z while a pad
  // holds fire leaves FireHeld held.
  Write(*control, pads_[IndexOf(*control)]);
}

void HeldControls::PadsHold(const ControlSet& pads) {
  for (const Control control : kControls) {
    const std::size_t index = IndexOf(control);
    if (pads[index]) {
      Write(control, true);
    } else if (pads_[index]) {
      Write(control, keyboard_[index]);
    }
  }
  pads_ = pads;
}

void HeldControls::ReleaseKeys() {
  keyboard_ = {};
  for (const Control control : kControls) Write(control, pads_[IndexOf(control)]);
}

}  // namespace tarvolix
