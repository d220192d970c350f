#include "game/input/key_preview.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "play/held_keys.h"

namespace tarvolix {

std::optional<int> GameKeyCode(int qt_key) {
  // Qt names letters by their capital whatever Shift and Caps Lock say.
  switch (qt_key) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_X: return kKeyX;
    case Qt::Key_Z: return kKeyZ;
    default: return std::nullopt;
  }
}

namespace {

// The zoom keys want Ctrl; Shift (for +) and the keypad may come with it, Alt and Meta not.
std::optional<WindowKey> ZoomKeyOf(int qt_key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers others = modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
  if (!modifiers.testFlag(Qt::ControlModifier) || others != Qt::NoModifier) return std::nullopt;
  switch (qt_key) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: return WindowKey::kZoomIn;
    case Qt::Key_Minus: return WindowKey::kZoomOut;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<WindowKey> WindowKeyOf(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (const std::optional<WindowKey> zoom = ZoomKeyOf(qt_key, modifiers)) return zoom;
  switch (qt_key) {
    case Qt::Key_P:
    case Qt::Key_Pause: return WindowKey::kPause;
    case Qt::Key_M: return WindowKey::kMute;
    case Qt::Key_F11: return WindowKey::kFullscreen;
    case Qt::Key_R: return WindowKey::kWatchBest;
    case Qt::Key_F: return WindowKey::kFast;
    case Qt::Key_Escape: return WindowKey::kEndReplay;
    case Qt::Key_K: return WindowKey::kChooseKeys;
    case Qt::Key_E: return WindowKey::kVideoOfBest;
    default: return std::nullopt;
  }
}

KeyPreview::KeyPreview(QWidget* window, KeyHandler key_down, KeyHandler key_up, WindowKeyHandler window_key)
    : QObject(window),
      window_(window),
      key_down_(std::move(key_down)),
      key_up_(std::move(key_up)),
      window_key_(std::move(window_key)) {}

bool KeyPreview::BelongsToWindow(QObject* watched) const {
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == window_;
  if (auto* window = qobject_cast<QWindow*>(watched)) return window == window_->windowHandle();
  return false;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (!BelongsToWindow(watched)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const KeyChoice defaults;
  const KeyChoice& keys = keys_ != nullptr ? *keys_ : defaults;
  // A key chosen for a control does only that, whatever its label is now.
  if (const std::optional<Control> chosen = keys.ControlAt(key->nativeScanCode())) {
    TakeGameKey(type, *key, *chosen);
    return false;
  }
  if (TakeWindowKey(watched, type, *key)) return false;
  const std::optional<Control> control = ControlOfKeyEvent(keys, kNoScanCode, GameKeyCode(key->key()));
  if (control) TakeGameKey(type, *key, *control);
  return false;
}

bool KeyPreview::TakeWindowKey(QObject* watched, QEvent::Type type, const QKeyEvent& key) {
  const std::optional<WindowKey> window_key = WindowKeyOf(key.key(), key.modifiers());
  if (!window_key) return false;
  // Each key passes here twice, for the window and for its focused control;
  // a toggle must count it once, at the window.
  const bool at_window = qobject_cast<QWindow*>(watched) != nullptr;
  if (key.isAutoRepeat() || !at_window) return true;
  if (type == QEvent::KeyPress) {
    window_key_(*window_key);
  } else if (window_key_up_) {
    window_key_up_(*window_key);
  }
  return true;
}

void KeyPreview::TakeGameKey(QEvent::Type type, const QKeyEvent& key, Control control) {
  const int code = kHeldKeys[IndexOf(control)].key_code;
  if (type == QEvent::KeyPress) {
    key_down_(code);
  } else if (!key.isAutoRepeat()) {
    // X11 sends a held key's repeats as release + press pairs: a held key
    // must never read as released, so only the real release counts.
    key_up_(code);
  }
}

}  // namespace tarvolix
