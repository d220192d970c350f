/*
 * Drives the game window with key events that carry both a Qt key and a place (a scan code). It
 * checks that a key chosen for a control holds that control by its place, is saved in the player's
 * settings and is shown on the menu. The fixture opens the window with a given key choice and then
 * sets the German labeller. WhenTheKeysDialogComesUp watches for the modal keys dialog and answers
 * it from inside the dialog's own loop. ChooseWithK opens that dialog with K and waits until it
 * has been seen and closed.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/keys/keys_dialog.h"
#include "game/menu/menu_panel.h"
#include "tests/game/keys/placed_keys.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// While alive, runs the action once on the keys dialog when it comes up,
// from within the dialog's own event loop; the action closes it.
class WhenTheKeysDialogComesUp {
 public:
  // Polls every 10 ms rather than waiting for a call, because the dialog runs a modal loop of its
  // own and the timer goes on firing inside it.
  explicit WhenTheKeysDialogComesUp(std::function<void(KeysDialog& dialog)> action) : action_(std::move(action)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
      auto* dialog = dynamic_cast<KeysDialog*>(QApplication::activeModalWidget());
      // A dialog that exists but is not yet the active window is skipped until a later tick.
      if (dialog == nullptr || !dialog->isActiveWindow()) return;
      // Stopping first makes the action run only once, even if the dialog stays up past the next
      // tick.
      poll_.stop();
      seen_ = true;
      action_(*dialog);
    });
    poll_.start();
  }

  bool Seen() const { return seen_; }

 private:
  std::function<void(KeysDialog&)> action_;
  QTimer poll_;
  bool seen_ = false;
};

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void ClickOk(KeysDialog& dialog) { Click(dialog.Buttons()->button(QDialogButtonBox::Ok)); }

// Y typed at the Z place and Z at the Y place, as a German layout sends them; GermanLabel names
// these two places the same way round.
const PlacedKey kYAtZ{Qt::Key_Y, kPlaceZ, "y"};
const PlacedKey kZAtY{Qt::Key_Z, kPlaceY, "z"};
const PlacedKey kK{Qt::Key_K, kPlaceK, "k"};

}  // namespace

class ChosenKeysWindowTest : public WindowTest {
 protected:
  // The keys go into the settings before the window opens, so the window opened here starts with
  // them.
  void OpenWith(const KeyChoice& keys) {
    settings_.SetKeys(keys);
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Parts().keys.UseLabeller(GermanLabel);
  }

  QWindow* Handle() const { return window_->windowHandle(); }
  // Reads one held flag through a member pointer, so a single loop can check every control.
  Flag Held(Flag GameState::*flag) const { return State().*flag; }
  QString KeyHelp(int index) const { return Parts().picMain.Label3(index)->text(); }
  // Builds the settings anew from their file, so the checks see what was saved rather than what is
  // in memory.
  PlayerSettings Kept() const { return PlayerSettings(settings_.File()); }

  // Presses K at the menu; the action answers the dialog.
  void ChooseWithK(std::function<void(KeysDialog&)> action) {
    // The watcher is made before K is typed, so it is already polling whenever the dialog comes
    // up.
    WhenTheKeysDialogComesUp when(std::move(action));
    TypePlacedKey(Handle(), kK);
    // Done means the dialog was seen and no modal widget is left; 30 s leaves room on a loaded
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return when.Seen() && QApplication::activeModalWidget() == nullptr; }, 30000))
        << "the keys dialog came up after K and was closed";
  }
};

// One key to press, and the single flag it should hold, checked against all six.
struct HoldCase {
  const char* what;
  PlacedKey key;
  Flag GameState::*held;  // none for a key that holds nothing now
};

// Fire was given the Z place (Y on a German layout), by its place alone.
const HoldCase kHoldCases[] = {
    {"the chosen place, labelled Y", {Qt::Key_Y, kPlaceZ, "y"}, &GameState::FireHeld},
    {"the chosen place, with Shift", {Qt::Key_Y, kPlaceZ, "Y", Qt::ShiftModifier}, &GameState::FireHeld},
    {"the chosen place, whatever its label (here P)", {Qt::Key_P, kPlaceZ, "p"}, &GameState::FireHeld},
    {"the key labelled Z elsewhere no longer fires", {Qt::Key_Z, kPlaceY, "z"}, nullptr},
    {"bomb keeps X", {Qt::Key_X, kPlaceX, "x"}, &GameState::BombHeld},
    {"left keeps the cursor key", {Qt::Key_Left, kPlaceLeft, QString()}, &GameState::LeftHeld},
};

// Only fire is moved, to the Z place. Under German labels that place reads Y, and the letter Z now
// comes from the Y place.
TEST_F(ChosenKeysWindowTest, AChosenKeyHoldsItsControlByItsPlaceAndTheOthersKeepTheirDefaults) {
  KeyChoice keys;
  keys.Choose(Control::kFire, kPlaceZ);
  OpenWith(keys);
  Flag GameState::*const all[] = {&GameState::LeftHeld, &GameState::RightHeld, &GameState::UpHeld,
                                  &GameState::DownHeld, &GameState::FireHeld,  &GameState::BombHeld};
  for (const HoldCase& entry : kHoldCases) {
    SCOPED_TRACE(entry.what);
    SendPlacedKey(Handle(), QEvent::KeyPress, entry.key);
    // After a press, exactly the case's flag is held; for a null case none is.
    for (const auto flag : all) EXPECT_EQ(Held(flag), flag == entry.held ? kTrue : kFalse);
    // A repeat's release does not let go; the real one does.
    SendPlacedKey(Handle(), QEvent::KeyRelease, entry.key, true);
    // A case that holds nothing has no flag to check after the repeat.
    if (entry.held != nullptr) {
      EXPECT_EQ(Held(entry.held), kTrue);
    }
    SendPlacedKey(Handle(), QEvent::KeyRelease, entry.key);
    // The real release must leave every control let go before the next case.
    for (const auto flag : all) EXPECT_EQ(Held(flag), kFalse);
  }
  // The game's own key at the chosen place does only fire: no pause in play.
  ClickPlay();
  // Qt key P at the Z place: the place decides, not the key's label.
  SendPlacedKey(Handle(), QEvent::KeyPress, {Qt::Key_P, kPlaceZ, "p"});
  EXPECT_FALSE(Parts().mode.Paused());
  EXPECT_EQ(Held(&GameState::FireHeld), kTrue);
}

// At first fire shows its default name, Z. Once the Z place is chosen in the dialog, it is shown
// by the German label of that place, Y, and the choice is saved.
TEST_F(ChosenKeysWindowTest, KeyChosenInTheDialogIsKeptShownOnTheMenuAndHoldsItsControl) {
  OpenWith({});
  EXPECT_EQ(KeyHelp(0), "Key Z Fire");
  ChooseWithK([](KeysDialog& dialog) {
    Click(dialog.KeyButton(Control::kFire));
    TypePlacedKey(QApplication::focusWidget(), kYAtZ);
    ClickOk(dialog);
  });
  EXPECT_EQ(Parts().keys.Keys().Of(Control::kFire), kPlaceZ);
  EXPECT_EQ(Kept().Keys().Of(Control::kFire), kPlaceZ);
  EXPECT_EQ(KeyHelp(0), "Key Y Fire");
  EXPECT_EQ(KeyHelp(1), "Key X Bomb");
  // The menu follows the layout.
  Parts().keys.UseLabeller([](ScanCode) { return std::optional<QString>(QStringLiteral("W")); });
  EXPECT_EQ(KeyHelp(0), "Key W Fire");
  Parts().keys.UseLabeller(GermanLabel);
  ClickPlay();
  SendPlacedKey(Handle(), QEvent::KeyPress, kYAtZ);
  EXPECT_EQ(Held(&GameState::FireHeld), kTrue);
  // Z at the Y place is pressed and kept down. Releasing the chosen place still lets fire go, so
  // the release is matched by place.
  SendPlacedKey(Handle(), QEvent::KeyPress, kZAtY);
  SendPlacedKey(Handle(), QEvent::KeyRelease, kYAtZ);
  EXPECT_EQ(Held(&GameState::FireHeld), kFalse);
}

TEST_F(ChosenKeysWindowTest, CancelKeepsTheKeysAsTheyWere) {
  OpenWith({});
  ChooseWithK([](KeysDialog& dialog) {
    Click(dialog.KeyButton(Control::kBomb));
    TypePlacedKey(QApplication::focusWidget(), kYAtZ);
    // Y was already typed for bomb before Cancel, so a change made in the dialog has to be thrown
    // away.
    Click(dialog.Buttons()->button(QDialogButtonBox::Cancel));
  });
  EXPECT_TRUE(Parts().keys.Keys().AllDefault());
  EXPECT_TRUE(Kept().Keys().AllDefault());
  EXPECT_EQ(KeyHelp(1), "Key X Bomb");
}

TEST_F(ChosenKeysWindowTest, DefaultsBringBackTheMenuAsBuilt) {
  OpenWith({});
  // The fonts of the window as first built with default keys, kept to compare once the defaults
  // are back.
  const QFont built_fonts[] = {Parts().picMain.Label3(0)->font(), Parts().picMain.Label3(1)->font()};
  KeyChoice keys;
  keys.Choose(Control::kFire, kPlaceZ);
  keys.Choose(Control::kBomb, kPlaceLeft);
  settings_.SetKeys(keys);
  // The window is destroyed and opened again, so that it is built from the saved non-default keys.
  window_.reset();
  OpenWith(keys);
  EXPECT_EQ(KeyHelp(0), "Key Y Fire");
  EXPECT_EQ(KeyHelp(1), "Key Left Bomb");
  ChooseWithK([](KeysDialog& dialog) {
    Click(dialog.DefaultsButton());
    ClickOk(dialog);
  });
  EXPECT_TRUE(Kept().Keys().AllDefault());
  EXPECT_EQ(KeyHelp(0), "Key Z Fire");
  EXPECT_EQ(KeyHelp(1), "Key X Bomb");
  // Defaults must restore the label fonts too, not only the texts.
  EXPECT_EQ(Parts().picMain.Label3(0)->font(), built_fonts[0]);
  EXPECT_EQ(Parts().picMain.Label3(1)->font(), built_fonts[1]);
}

TEST_F(ChosenKeysWindowTest, TheDialogIsABoxForTheWindowAndOpensOnlyAtTheMenu) {
  OpenWith({});
  bool box_open = false;
  ChooseWithK([&](KeysDialog& dialog) {
    // Read while the dialog is up: the mode must count it as an open box.
    box_open = Parts().mode.BoxOpen();
    dialog.reject();
  });
  EXPECT_TRUE(box_open);
  EXPECT_FALSE(Parts().mode.BoxOpen());
  // In play K is nobody's key.
  ClickPlay();
  TypePlacedKey(Handle(), kK);
  // One round of events gives any box the K press might have opened a chance to show before the
  // check.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ChosenKeysWindowTest, APadsWestButtonOpensTheDialogAtTheMenuAndItsEastButtonClosesIt) {
  OpenWith({});
  bool opened = false;
  WhenTheKeysDialogComesUp when([&](KeysDialog&) {
    opened = true;
    // East is pressed from inside the dialog's loop, so it reaches the open dialog; nothing was
    // chosen, and so the keys stay default.
    window_->PadButton_Press(PadButton::kEast);
  });
  // Called directly on the window, with no pad involved.
  window_->PadButton_Press(PadButton::kWest);
  ASSERT_TRUE(QTest::qWaitFor([&] { return when.Seen() && QApplication::activeModalWidget() == nullptr; }, 30000))
      << "the keys dialog came up after the west button and the east button closed it";
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Parts().keys.Keys().AllDefault());
}

}  // namespace tarvolix
