#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QString>

#include "game/input/key_choice.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xcb_connection_t;

namespace tarvolix {

// The keyboard layout of the X server the program shows on: what each key
// prints under it, read from the server's keymap through the connection the
// toolkit opened. The server tells of a new layout (setxkbmap, the desktop's
// layout switch) in events the toolkit receives; they are watched here, and
// the keymap is read again when a label is next asked for.
class X11Keymap : public QAbstractNativeEventFilter {
 public:
  // The keymap of the program's X display; none when the program does not
  // show on X (Wayland, the offscreen platform of the tests) or the server
  // has no keyboard extension.
  static std::unique_ptr<X11Keymap> OfThisDisplay();
  ~X11Keymap() override;

  X11Keymap(const X11Keymap&) = delete;
  X11Keymap& operator=(const X11Keymap&) = delete;

  // What the current layout prints on the key at that place (keysym_labels.h);
  // none for a place the keymap does not hold.
  std::optional<QString> Label(ScanCode place);

  // Runs whenever the layout changed, inside the toolkit's reading of the
  // event that told of it: what it does about it must wait for the event loop.
  void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  X11Keymap(xcb_connection_t* connection, std::int32_t device, std::uint8_t first_event);
  // Reads the keymap and the layout in use; false when the server gave none.
  bool Read();
  void Free();
  void Changed();

  xcb_connection_t* connection_;
  std::int32_t device_;
  std::uint8_t first_event_;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  bool stale_ = true;
  // The layout group in use, as the keymap or the last state event told it.
  int group_ = 0;
  std::function<void()> changed_;
};

}  // namespace tarvolix
