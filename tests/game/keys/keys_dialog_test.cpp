/*
 * Exercises KeysDialog on its own, with no game window. Each dialog is built with a key choice and
 * GermanLabel, then shown, and key events carrying a place go to whichever widget has the focus.
 * The tests follow a control's button from waiting, shown as "Press a key", to a chosen place
 * shown by its label. They check that keys taken by another control or used by the game are
 * refused with a note while the waiting goes on. They also cover Esc, Defaults, relabelling, and
 * OK and Cancel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "game/keys/keys_dialog.h"
#include "tests/game/keys/placed_keys.h"

namespace tarvolix {

namespace {

const PlacedKey kY{Qt::Key_Y, kPlaceZ, QStringLiteral("y")};  // the Z place under a German layout
const PlacedKey kEsc{Qt::Key_Escape, kPlaceEsc, QString()};
const PlacedKey kDown{Qt::Key_Down, 116, QString()};
// These places are only used as numbers; once Enter is chosen, fire keeps Return's place, 36.
const PlacedKey kReturn{Qt::Key_Return, 36, QStringLiteral("\r")};

// Each control's button text, in the order of kHeldKeys, so a whole row is compared with one
// check.
std::vector<QString> ShownKeys(const KeysDialog& dialog) {
  std::vector<QString> shown;
  for (const HeldKey& held : kHeldKeys) shown.push_back(dialog.KeyButton(held.control)->text());
  return shown;
}

// Defaults are shown by these names whatever the labeller says; the German labeller would call the
// Z place Y.
const std::vector<QString> kDefaultsShown{"Left", "Right", "Up", "Down", "Z", "X"};

}  // namespace

class KeysDialogTest : public ::testing::Test {
 protected:
  // Each call replaces any earlier dialog with a new one.
  void Open(const KeyChoice& keys = {}) {
    dialog_ = std::make_unique<KeysDialog>(nullptr, keys, GermanLabel);
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  }

  // A key as the player presses it: to whatever has the focus.
  void Type(const PlacedKey& key) { TypePlacedKey(QApplication::focusWidget(), key); }

  void ClickKeyOf(Control control) { QTest::mouseClick(dialog_->KeyButton(control), Qt::LeftButton); }

  std::unique_ptr<KeysDialog> dialog_;
  // Kept by the fixture so a test can swap it while the dialog holds a lambda that calls it.
  KeyLabeller labeller_;
};

TEST_F(KeysDialogTest, ShowsTheDefaultKeysByTheirNames) {
  Open();
  EXPECT_EQ(ShownKeys(*dialog_), kDefaultsShown);
}

TEST_F(KeysDialogTest, AClickThenAKeyChoosesThatPlaceShownByItsLabel) {
  Open();
  ClickKeyOf(Control::kFire);
  EXPECT_EQ(dialog_->Waiting(), Control::kFire);
  EXPECT_EQ(dialog_->KeyButton(Control::kFire)->text(), "Press a key");
  Type(kY);
  EXPECT_EQ(dialog_->Waiting(), std::nullopt);
  EXPECT_EQ(dialog_->Keys().Of(Control::kFire), kPlaceZ);
  EXPECT_EQ(ShownKeys(*dialog_), (std::vector<QString>{"Left", "Right", "Up", "Down", "Y", "X"}));
}

TEST_F(KeysDialogTest, TheKeyboardAloneMovesToAControlAndChoosesItsKey) {
  Open();
  ASSERT_EQ(QApplication::focusWidget(), dialog_->KeyButton(Control::kLeft));
  // Four Downs move the focus from Left through Right, Up and Down to Fire, the fifth row.
  for (int step = 0; step < 4; ++step) Type(kDown);
  ASSERT_EQ(QApplication::focusWidget(), dialog_->KeyButton(Control::kFire));
  Type(kReturn);
  EXPECT_EQ(dialog_->Waiting(), Control::kFire);
  // Even Enter is a key to choose while one is awaited.
  Type(kReturn);
  // Return's place, 36, is now fire's key.
  EXPECT_EQ(dialog_->Keys().Of(Control::kFire), 36U);
  EXPECT_EQ(dialog_->Waiting(), std::nullopt);
  EXPECT_TRUE(dialog_->isVisible());
  // Tab from the last control's key reaches OK, and Enter there accepts.
  Type(kDown);
  Type({Qt::Key_Tab, 23, "\t"});
  EXPECT_EQ(QApplication::focusWidget(), dialog_->Buttons()->button(QDialogButtonBox::Ok));
  Type(kReturn);
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(dialog_->Keys().Of(Control::kFire), 36U);
}

TEST_F(KeysDialogTest, EscKeepsTheKeyTheControlHad) {
  KeyChoice keys;
  // Fire starts at the A place, which the German labeller shows as A.
  keys.Choose(Control::kFire, kPlaceA);
  Open(keys);
  ClickKeyOf(Control::kFire);
  Type(kEsc);
  EXPECT_EQ(dialog_->Waiting(), std::nullopt);
  EXPECT_EQ(dialog_->Keys(), keys);
  EXPECT_EQ(dialog_->KeyButton(Control::kFire)->text(), "A");
  // The dialog itself stays open: only the waiting ended.
  EXPECT_TRUE(dialog_->isVisible());
}

// A key to try for fire, and a piece of the note it should bring up; the note is only checked to
// contain it.
struct RefusedCase {
  const char* what;
  PlacedKey key;
  const char* note;
};

// Fire waits, bomb keeps X, and left was given the A place.
const RefusedCase kRefusedCases[] = {
    {"bomb's default key, by its label", {Qt::Key_X, kPlaceX, "x"}, "X is already the key for Bomb"},
    {"a place chosen for left", {Qt::Key_A, kPlaceA, "a"}, "A is already the key for Left"},
    {"right's default key", {Qt::Key_Right, 114, QString()}, "is already the key for Right"},
    {"P", {Qt::Key_P, kPlaceP, "p"}, "P is the game's own key: press another for Fire"},
    {"Pause", {Qt::Key_Pause, 127, QString()}, "the game's own key"},
    {"M", {Qt::Key_M, 58, "m"}, "the game's own key"},
    {"F11", {Qt::Key_F11, 95, QString()}, "the game's own key"},
    {"R", {Qt::Key_R, 27, "r"}, "the game's own key"},
    {"F", {Qt::Key_F, 41, "f"}, "the game's own key"},
    {"K", {Qt::Key_K, kPlaceK, "k"}, "the game's own key"},
    {"E", {Qt::Key_E, 26, "e"}, "the game's own key"},
    {"Ctrl+=", {Qt::Key_Equal, 21, "=", Qt::ControlModifier}, "Ctrl+= is the game's own key"},
    {"Ctrl+-", {Qt::Key_Minus, 20, "-", Qt::ControlModifier}, "the game's own key"},
    {"a key without a place", {Qt::Key_Q, kNoScanCode, "q"}, "cannot be told apart"},
};

// Left is moved to the A place first, so A is refused as left's, while X is still refused as
// bomb's default.
TEST_F(KeysDialogTest, AnotherControlsKeyAndTheGamesOwnKeysAreRefusedWithANote) {
  KeyChoice keys;
  keys.Choose(Control::kLeft, kPlaceA);
  Open(keys);
  for (const RefusedCase& entry : kRefusedCases) {
    SCOPED_TRACE(entry.what);
    ClickKeyOf(Control::kFire);
    Type(entry.key);
    // A refused key leaves the choice exactly as it was opened.
    EXPECT_EQ(dialog_->Keys(), keys);
    EXPECT_TRUE(dialog_->Note()->text().contains(QString::fromUtf8(entry.note)))
        << dialog_->Note()->text().toStdString();
    // Still waiting for another key; Esc ends that.
    EXPECT_EQ(dialog_->Waiting(), Control::kFire);
    // Ending the wait lets the next case click fire afresh.
    Type(kEsc);
    EXPECT_EQ(dialog_->Waiting(), std::nullopt);
  }
}

TEST_F(KeysDialogTest, AControlMayTakeItsOwnDefaultKeyByItsPlace) {
  Open();
  ClickKeyOf(Control::kFire);
  Type({Qt::Key_Z, kPlaceZ, "z"});
  EXPECT_EQ(dialog_->Keys().Of(Control::kFire), kPlaceZ);
}

TEST_F(KeysDialogTest, DefaultsBringBackTheCursorKeysZAndX) {
  KeyChoice keys;
  // Every control gets a non-default place, 10 plus its index, so Defaults has each of them to
  // undo.
  for (const HeldKey& held : kHeldKeys) keys.Choose(held.control, 10 + static_cast<ScanCode>(IndexOf(held.control)));
  Open(keys);
  // Bomb is left waiting when Defaults is clicked, so the waiting must end as well.
  ClickKeyOf(Control::kBomb);
  QTest::mouseClick(dialog_->DefaultsButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog_->Keys().AllDefault());
  EXPECT_EQ(dialog_->Waiting(), std::nullopt);
  EXPECT_EQ(ShownKeys(*dialog_), kDefaultsShown);
}

TEST_F(KeysDialogTest, ALayoutChangeShowsTheKeysAnew) {
  KeyChoice keys;
  keys.Choose(Control::kFire, kPlaceZ);
  labeller_ = GermanLabel;
  // The dialog calls through this lambda, so changing labeller_ changes the labels at the next
  // ShowKeys.
  dialog_ = std::make_unique<KeysDialog>(nullptr, keys, [this](ScanCode place) { return labeller_(place); });
  dialog_->ShowKeys();
  EXPECT_EQ(dialog_->KeyButton(Control::kFire)->text(), "Y");
  labeller_ = [](ScanCode) { return std::optional<QString>(QStringLiteral("W")); };
  dialog_->ShowKeys();
  EXPECT_EQ(dialog_->KeyButton(Control::kFire)->text(), "W");
  // Without a keymap, the place by its number.
  labeller_ = [](ScanCode) { return std::optional<QString>(); };
  dialog_->ShowKeys();
  EXPECT_EQ(dialog_->KeyButton(Control::kFire)->text(), "#52");
}

TEST_F(KeysDialogTest, OkAcceptsAndCancelRejects) {
  Open();
  QTest::mouseClick(dialog_->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  // The dialog is opened again for each case, because OK and Cancel close it.
  Open();
  QTest::mouseClick(dialog_->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  // Esc while no key is awaited cancels too.
  Open();
  Type(kEsc);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

}  // namespace tarvolix
