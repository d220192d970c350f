/*
 * Names each control and its default key from one table indexed by the control's position, and
 * names a control's current key from its default or from a labelled place.
 */
#include "game/keys/key_names.h"

#include <array>

namespace tarvolix {

namespace {

struct ControlNames {
  const char* control;
  const char* default_key;
};

// In the order of Control.
constexpr std::array<ControlNames, kControlCount> kNames{{
    {"Left", "Left"},
    {"Right", "Right"},
    {"Up", "Up"},
    {"Down", "Down"},
    {"Fire", "Z"},
    {"Bomb", "X"},
}};

}  // namespace

QString ControlName(Control control) { return QString::fromLatin1(kNames[IndexOf(control)].control); }

QString DefaultKeyName(Control control) { return QString::fromLatin1(kNames[IndexOf(control)].default_key); }

QString KeyNameOf(const KeyChoice& keys, Control control, const KeyLabeller& labeller) {
  if (!keys.Chosen(control)) return DefaultKeyName(control);
  const ScanCode place = keys.Of(control);
  if (labeller) {
    if (const std::optional<QString> label = labeller(place)) return *label;
  }
  // Without a labeller, or when the labeller knows no label for the place, the raw place number is
  // shown: place 52 gives "#52".
  return QStringLiteral("#%1").arg(place);
}

}  // namespace tarvolix
