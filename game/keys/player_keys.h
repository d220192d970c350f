#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "game/input/key_choice.h"
#include "game/keys/key_names.h"

class QWidget;

namespace tarvolix {

class DesignLayout;
class KeysDialog;
class MenuPanel;
class X11Keymap;

// The keys the player chose: followed by the window's key preview, shown on
// the menu's key help by what the current layout prints on them, changed in
// the keys dialog and kept in the player's settings. With none chosen, the
// menu stays as it was built: "Key Z Fire" and "Key X Bomb".
class PlayerKeys : public QObject {
 public:
  using Keep = std::function<void(const KeyChoice& keys)>;

  // Starts from the keys kept; a choice made in the dialog goes to `keep`.
  // Everything given must outlive this.
  PlayerKeys(QWidget& window, MenuPanel& panel, DesignLayout& panel_design, const KeyChoice& kept, Keep keep);
  ~PlayerKeys() override;

  PlayerKeys(const PlayerKeys&) = delete;
  PlayerKeys& operator=(const PlayerKeys&) = delete;

  // The keys as chosen; the same object for as long as this lives.
  const KeyChoice& Keys() const { return keys_; }

  // Opens the keys dialog over the window and waits for it; OK keeps what it shows.
  void Choose();
  // The dialog while it is open.
  KeysDialog* Dialog() const;

  // Where the labels come from: by default the X display's keymap, none
  // elsewhere. The menu and an open dialog show the keys anew.
  void UseLabeller(KeyLabeller labeller);
  // The keys shown anew on the menu and in an open dialog (the layout changed).
  void ShowAnew();

 private:
  void ShowOnMenu();

  QWidget& window_;
  MenuPanel& panel_;
  DesignLayout& panel_design_;
  KeyChoice keys_;
  Keep keep_;
  std::unique_ptr<X11Keymap> keymap_;
  KeyLabeller labeller_;
  QPointer<KeysDialog> dialog_;
  // What the menu shows for fire and bomb.
  QString fire_shown_;
  QString bomb_shown_;
};

}  // namespace tarvolix
