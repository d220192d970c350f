/*
 * Builds Qt key events that carry a place (a native scan code) beside the Qt key and text, and
 * sends them straight to a receiver. GermanLabel names a few places as a German layout would and
 * leaves the rest without a label.
 */
#include "tests/game/keys/placed_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace tarvolix {

void SendPlacedKey(QObject* receiver, QEvent::Type type, const PlacedKey& key, bool auto_repeat) {
  // The place goes in as the native scan code, and the native virtual key and native modifiers are
  // zero.
  QKeyEvent event(type, key.key, key.modifiers, key.place, 0, 0, key.text, auto_repeat);
  // sendEvent delivers at once, so a test can check the state right after the call returns.
  QApplication::sendEvent(receiver, &event);
}

void TypePlacedKey(QObject* receiver, const PlacedKey& key) {
  SendPlacedKey(receiver, QEvent::KeyPress, key);
  SendPlacedKey(receiver, QEvent::KeyRelease, key);
}

std::optional<QString> GermanLabel(ScanCode place) {
  switch (place) {
    case kPlaceY: return QStringLiteral("Z");
    case kPlaceP: return QStringLiteral("P");
    case kPlaceA: return QStringLiteral("A");
    case kPlaceZ: return QStringLiteral("Y");
    case kPlaceX: return QStringLiteral("X");
    case kPlaceLeft: return QStringLiteral("Left");
    default: return std::nullopt;
  }
}

}  // namespace tarvolix
