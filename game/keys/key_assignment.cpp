/*
 * Judges a key offered for a control through a fixed order of checks, each of which ends the
 * judgement: Esc first, then the game's own keys, then a missing place, then a claim by another
 * control. Only a key that passes all four is taken.
 */
#include "game/keys/key_assignment.h"

#include "game/input/key_preview.h"

namespace tarvolix {

namespace {

// The control other than the one given that the key holds now.
std::optional<Control> OtherOwner(const KeyChoice& keys, Control control, int qt_key, ScanCode place) {
  const std::optional<Control> owner = ControlOfKeyEvent(keys, place, GameKeyCode(qt_key));
  // The control's own current key yields no owner, so pressing the key it already has is taken
  // again rather than refused.
  if (owner == control) return std::nullopt;
  return owner;
}

}  // namespace

KeyAssessment AssessKey(const KeyChoice& keys, Control control, int qt_key, Qt::KeyboardModifiers modifiers,
                        ScanCode place) {
  if (qt_key == Qt::Key_Escape) return {KeyVerdict::kCancelled, std::nullopt};
  if (WindowKeyOf(qt_key, modifiers)) return {KeyVerdict::kReserved, std::nullopt};
  if (!IsScanCode(place)) return {KeyVerdict::kNoPlace, std::nullopt};
  if (const std::optional<Control> owner = OtherOwner(keys, control, qt_key, place)) {
    return {KeyVerdict::kInUse, owner};
  }
  return {KeyVerdict::kTaken, std::nullopt};
}

}  // namespace tarvolix
