#pragma once

#include <optional>

#include <Qt>

#include "game/input/key_choice.h"

namespace tarvolix {

// What becomes of a key pressed in the keys dialog to be chosen for a control.
enum class KeyVerdict {
  kTaken,      // the control's key from now on, by its place
  kCancelled,  // Esc: the control keeps its key
  kReserved,   // one of the game's own keys (pause, mute, fullscreen, zoom, replays, K)
  kInUse,      // another control's key
  kNoPlace,    // a key whose place the platform does not tell
};

struct KeyAssessment {
  KeyVerdict verdict;
  // For kInUse: whose key it is.
  std::optional<Control> owner;
};

// Judges a key pressed (its Qt key, the modifiers held and its place) to be
// chosen for the control, against the keys the other controls have: those
// chosen by their place, and the default keys by their labels.
KeyAssessment AssessKey(const KeyChoice& keys, Control control, int qt_key, Qt::KeyboardModifiers modifiers,
                        ScanCode place);

}  // namespace tarvolix
