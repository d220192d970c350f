#pragma once

#include <optional>

#include <QEvent>
#include <QString>
#include <Qt>

#include "game/input/key_choice.h"

class QObject;

namespace tarvolix {

// A key as the X server sends it: the Qt key its label gives, the text it
// types and its place (the native scan code, the X keycode).
struct PlacedKey {
  Qt::Key key;
  ScanCode place;
  QString text;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Places of a PC keyboard (X keycodes), named by what a US layout prints there.
inline constexpr ScanCode kPlaceEsc = 9;
inline constexpr ScanCode kPlaceY = 29;
inline constexpr ScanCode kPlaceP = 33;
inline constexpr ScanCode kPlaceA = 38;
inline constexpr ScanCode kPlaceK = 45;
inline constexpr ScanCode kPlaceZ = 52;
inline constexpr ScanCode kPlaceX = 53;
inline constexpr ScanCode kPlaceLeft = 113;

// Sends the key's press or release to the receiver, as the platform would.
void SendPlacedKey(QObject* receiver, QEvent::Type type, const PlacedKey& key, bool auto_repeat = false);
// Press and release.
void TypePlacedKey(QObject* receiver, const PlacedKey& key);

// A German layout, as far as the tests look at it: Y and Z change places.
std::optional<QString> GermanLabel(ScanCode place);

}  // namespace tarvolix
