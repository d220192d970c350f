#pragma once

#include <functional>
#include <optional>

#include <QEvent>
#include <QObject>

#include "game/input/key_choice.h"

class QKeyEvent;
class QWidget;

namespace tarvolix {

// The game's key code (37, 38, 39, 40, 90 for Z, 88 for X) of a Qt key, or none.
std::optional<int> GameKeyCode(int qt_key);

// Keys of the window itself, beside the six game keys: P or Pause, M, F11,
// the zoom keys Ctrl+= (Ctrl++, Ctrl with the keypad's +) and Ctrl+-, for
// the replays R (the best one, at the menu), F (fast, while held) and Esc (end
// one), K (the keys dialog, at the menu) and E (a video of the best one, at
// the menu).
enum class WindowKey {
  kPause,
  kMute,
  kFullscreen,
  kZoomIn,
  kZoomOut,
  kWatchBest,
  kFast,
  kEndReplay,
  kChooseKeys,
  kVideoOfBest
};

// The window key of a Qt key pressed with the modifiers given, or none.
std::optional<WindowKey> WindowKeyOf(int qt_key, Qt::KeyboardModifiers modifiers);

// Key preview: an application-wide event filter that hands every press and
// release of the six game keys to the window's handlers first, whichever of
// its controls has the focus, and every press of a window key (auto-repeats
// left out), and its release where asked. Keys meant for another window, such
// as an open message box, are left alone. The events go on to their receiver.
// The game keys are the defaults (the cursor keys, Z and X, by what the
// layout prints on them) until keys chosen by their place are followed.
class KeyPreview : public QObject {
 public:
  using KeyHandler = std::function<void(int key_code)>;
  using WindowKeyHandler = std::function<void(WindowKey key)>;

  KeyPreview(QWidget* window, KeyHandler key_down, KeyHandler key_up, WindowKeyHandler window_key);

  // Also hands over each release of a window key (auto-repeats left out), for
  // a window key that acts while held.
  void OnWindowKeyUp(WindowKeyHandler window_key_up) { window_key_up_ = std::move(window_key_up); }

  // From now on the keys chosen there hold their controls, by their place;
  // a key chosen for a control does only that. The choice must outlive this.
  void FollowChosenKeys(const KeyChoice& keys) { keys_ = &keys; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool BelongsToWindow(QObject* watched) const;
  // A window key's press or release; false when the key is none.
  bool TakeWindowKey(QObject* watched, QEvent::Type type, const QKeyEvent& key);
  void TakeGameKey(QEvent::Type type, const QKeyEvent& key, Control control);

  QWidget* window_;
  KeyHandler key_down_;
  KeyHandler key_up_;
  WindowKeyHandler window_key_;
  WindowKeyHandler window_key_up_;
  const KeyChoice* keys_ = nullptr;
};

}  // namespace tarvolix
