#pragma once

#include <array>

#include "play/game_state.h"
#include "play/held_keys.h"

namespace tarvolix {

// Which controls one kind of device holds, by Control.
using ControlSet = std::array<bool, kControlCount>;

// The keyboard and the pads drive the six held-key flags together: a flag is
// held while any device holds it, and one device letting go never clears what
// another still holds. The keyboard's own part is kept apart from the pads',
// and a flag is only written when a device reports something, so with no pad
// the keys behave exactly as the key handlers alone make them: a level start
// clears the flags, and a key held across it counts again from its next press
// or repeat. The pads are read every tick, so a pad held across a level start
// holds again from the next tick, as a key does from its next repeat.
class HeldControls {
 public:
  // The state must outlive this.
  explicit HeldControls(GameState& state) : state_(state) {}

  // A game key pressed or released (the key codes of held_keys.h; others do nothing).
  void KeyDown(int key_code);
  void KeyUp(int key_code);

  // What all the pads together hold now, once per reading.
  void PadsHold(const ControlSet& pads);

  // The window lost the focus: the keyboard lets go of everything (the
  // releases would never come); what the pads hold stays held.
  void ReleaseKeys();

 private:
  void Write(Control control, bool held);

  GameState& state_;
  ControlSet keyboard_{};
  ControlSet pads_{};
};

}  // namespace tarvolix
