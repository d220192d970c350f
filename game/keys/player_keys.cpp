/*
 * Holds the player's key choice, shows the Fire and Bomb key names on the menu, and runs the keys
 * dialog. Labels come from the X keymap when there is one. A layout change is queued back to
 * ShowAnew, which refreshes the menu and any open dialog. A choice accepted in the dialog is
 * stored here, then passed to keep.
 */
#include "game/keys/player_keys.h"

#include <QMetaObject>
#include <QWidget>

#include "game/keys/keys_dialog.h"
#include "game/keys/x11_keymap.h"
#include "game/menu/menu_panel.h"
#include "game/present/design_layout.h"

namespace tarvolix {

PlayerKeys::PlayerKeys(QWidget& window, MenuPanel& panel, DesignLayout& panel_design, const KeyChoice& kept, Keep keep)
    : QObject(&window),
      window_(window),
      panel_(panel),
      panel_design_(panel_design),
      keys_(kept),
      keep_(std::move(keep)),
      keymap_(X11Keymap::OfThisDisplay()),
      fire_shown_(DefaultKeyName(Control::kFire)),
      bomb_shown_(DefaultKeyName(Control::kBomb)) {
  if (keymap_) {
    X11Keymap* keymap = keymap_.get();
    // The raw pointer stays valid because keymap_ is owned here and lives as long as the labeller
    // that uses it.
    labeller_ = [keymap](ScanCode place) { return keymap->Label(place); };
    // Told inside the toolkit's reading of the server's event: shown once it is over.
    keymap_->OnChanged([this] { QMetaObject::invokeMethod(this, &PlayerKeys::ShowAnew, Qt::QueuedConnection); });
  }
  ShowOnMenu();
}

PlayerKeys::~PlayerKeys() = default;

KeysDialog* PlayerKeys::Dialog() const { return dialog_; }

void PlayerKeys::UseLabeller(KeyLabeller labeller) {
  labeller_ = std::move(labeller);
  ShowAnew();
}

void PlayerKeys::ShowAnew() {
  ShowOnMenu();
  if (dialog_) dialog_->ShowKeys();
}

void PlayerKeys::Choose() {
  if (dialog_) return;
  // The dialog lives on the stack for the length of exec's nested event loop; dialog_ points to it
  // meanwhile, so ShowAnew can refresh it, and the early return above prevents a second dialog.
  KeysDialog dialog(&window_, keys_, labeller_);
  dialog_ = &dialog;
  const bool kept = dialog.exec() == QDialog::Accepted;
  dialog_ = nullptr;
  // A cancelled dialog, or one accepted with no change, neither stores nor calls keep.
  if (!kept || dialog.Keys() == keys_) return;
  keys_ = dialog.Keys();
  keep_(keys_);
  ShowOnMenu();
}

void PlayerKeys::ShowOnMenu() {
  const QString fire = KeyNameOf(keys_, Control::kFire, labeller_);
  const QString bomb = KeyNameOf(keys_, Control::kBomb, labeller_);
  // Unchanged names skip the panel redesign, which is what keeps the menu as built while the names
  // are still the defaults.
  if (fire == fire_shown_ && bomb == bomb_shown_) return;
  fire_shown_ = fire;
  bomb_shown_ = bomb;
  panel_design_.ChangeDesign([&] { panel_.ShowKeyNames(fire, bomb); });
}

}  // namespace tarvolix
