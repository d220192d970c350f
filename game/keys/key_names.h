#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "game/input/key_choice.h"

namespace tarvolix {

// What the current layout prints on the key at a place, none where it is not
// known (no X keymap: another platform, or a place the keymap does not hold).
using KeyLabeller = std::function<std::optional<QString>(ScanCode place)>;

// The control's name as the keys dialog shows it: "Left" ... "Fire", "Bomb".
QString ControlName(Control control);

// The default key of a control, by the name it is held by: "Left", "Right",
// "Up", "Down", "Z" and "X".
QString DefaultKeyName(Control control);

// The key of a control as the player sees it: its default key's name, or the
// label of the place chosen for it under the current layout ("#52" for a
// place the labeller does not know).
QString KeyNameOf(const KeyChoice& keys, Control control, const KeyLabeller& labeller);

}  // namespace tarvolix
