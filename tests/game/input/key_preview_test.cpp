/*
 * Tests KeyPreview, an event filter on the whole application that turns key events into game
 * input. Game keys set and clear the held flags in GameState through the window, even while a push
 * button has the focus. The window's own keys reach a callback once per press, and their releases
 * reach a second callback only when one is set. Auto-repeat events count as presses for game keys
 * but never as releases. Losing the focus clears every flag, and keys sent to another widget are
 * left alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "game/input/key_preview.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// One key with its modifiers, and the single flag it should hold while pressed.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Flag GameState::*flag;  // none for a key the game ignores
};

// Z and X are listed with Shift too, so a modified letter still counts as the same game key; A,
// with a null flag, checks that every flag stays clear.
const KeyCase kKeyCases[] = {
    {Qt::Key_Left, Qt::NoModifier, &GameState::LeftHeld},
    {Qt::Key_Right, Qt::NoModifier, &GameState::RightHeld},
    {Qt::Key_Up, Qt::NoModifier, &GameState::UpHeld},
    {Qt::Key_Down, Qt::NoModifier, &GameState::DownHeld},
    {Qt::Key_Z, Qt::NoModifier, &GameState::FireHeld},
    {Qt::Key_Z, Qt::ShiftModifier, &GameState::FireHeld},
    {Qt::Key_X, Qt::NoModifier, &GameState::BombHeld},
    {Qt::Key_X, Qt::ShiftModifier, &GameState::BombHeld},
    {Qt::Key_A, Qt::NoModifier, nullptr},
};

// All six held flags, so each case can check that only its own flag changed.
Flag GameState::*const kAllFlags[] = {&GameState::LeftHeld, &GameState::RightHeld, &GameState::UpHeld,
                                      &GameState::DownHeld, &GameState::FireHeld,  &GameState::BombHeld};

// Builds the event by hand so the auto-repeat bit can be chosen, which the QTest key helpers don't
// offer. It is sent at once to the receiver, so the flag can be read straight after.
void SendKey(QWidget* receiver, QEvent::Type type, Qt::Key key, bool auto_repeat) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
  QApplication::sendEvent(receiver, &event);
}

}  // namespace

// The keys reach the held-key flags through the window while a button has the focus.
class KeyPreviewTest : public WindowTest {
 protected:
  // The focus goes to the play button, so the tests show the keys reach the flags through the
  // filter and not through the focused widget; the button can only take the focus once the window
  // is active.
  void SetUp() override {
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    play_button_ = window_->findChild<QPushButton*>("Command1_0");
    play_button_->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return play_button_->hasFocus(); }));
  }

  Flag Held(Flag GameState::*flag) { return State().*flag; }

  QPushButton* play_button_ = nullptr;
};

TEST_F(KeyPreviewTest, EachGameKeySetsItsFlagOnlyWhileHeld) {
  for (const KeyCase& entry : kKeyCases) {
    SCOPED_TRACE(QKeySequence(entry.key | entry.modifiers).toString().toStdString());
    QTest::keyPress(window_->windowHandle(), entry.key, entry.modifiers);
    // While the key is pressed, exactly the case's flag reads kTrue; for A the flag is null, so
    // every flag is expected to read kFalse.
    for (const auto flag : kAllFlags) EXPECT_EQ(Held(flag), flag == entry.flag ? kTrue : kFalse);
    QTest::keyRelease(window_->windowHandle(), entry.key, entry.modifiers);
    // After the release all flags are clear again, so one case can't leak into the next.
    for (const auto flag : kAllFlags) EXPECT_EQ(Held(flag), kFalse);
  }
}

// Releasing one of three held keys clears only that key's flag.
TEST_F(KeyPreviewTest, KeysHeldTogetherStayHeldUntilEachIsReleased) {
  QTest::keyPress(window_->windowHandle(), Qt::Key_Left);
  QTest::keyPress(window_->windowHandle(), Qt::Key_Up);
  QTest::keyPress(window_->windowHandle(), Qt::Key_Z);
  QTest::keyRelease(window_->windowHandle(), Qt::Key_Up);
  EXPECT_EQ(Held(&GameState::LeftHeld), kTrue);
  EXPECT_EQ(Held(&GameState::UpHeld), kFalse);
  EXPECT_EQ(Held(&GameState::FireHeld), kTrue);
}

// X11 delivers the repeats of a held key as release + press pairs.
TEST_F(KeyPreviewTest, AutoRepeatReleaseDoesNotReleaseAHeldKey) {
  SendKey(play_button_, QEvent::KeyPress, Qt::Key_Right, false);
  // This release is marked auto-repeat and must leave the flag set; only the final, unrepeated
  // release clears it.
  SendKey(play_button_, QEvent::KeyRelease, Qt::Key_Right, true);
  EXPECT_EQ(Held(&GameState::RightHeld), kTrue);
  SendKey(play_button_, QEvent::KeyPress, Qt::Key_Right, true);
  EXPECT_EQ(Held(&GameState::RightHeld), kTrue);
  SendKey(play_button_, QEvent::KeyRelease, Qt::Key_Right, false);
  EXPECT_EQ(Held(&GameState::RightHeld), kFalse);
}

TEST_F(KeyPreviewTest, AutoRepeatPressSetsAFlagAgain) {
  // A repeat press with no plain press before it still sets the flag.
  SendKey(play_button_, QEvent::KeyPress, Qt::Key_X, true);
  EXPECT_EQ(Held(&GameState::BombHeld), kTrue);
}

// The release of a key held while the window loses the focus never arrives.
TEST_F(KeyPreviewTest, LosingTheFocusReleasesEveryKey) {
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Z, Qt::Key_X}) {
    QTest::keyPress(window_->windowHandle(), key);
  }
  // A second top-level widget takes the activation, and the game window never sees the key
  // releases, so the focus loss itself must clear the flags.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->isActiveWindow(); }));
  for (const auto flag : kAllFlags) EXPECT_EQ(Held(flag), kFalse);
}

TEST_F(KeyPreviewTest, KeysForAnotherWindowAreNotTheGamesKeys) {
  QWidget other;
  // The event goes to a widget outside the game window, so the game's flags must not change.
  SendKey(&other, QEvent::KeyPress, Qt::Key_Left, false);
  EXPECT_EQ(Held(&GameState::LeftHeld), kFalse);
}

}  // namespace tarvolix

namespace tarvolix {

// The window's own keys toggle things, so each press must arrive exactly once,
// whichever control has the focus, and holding one must not toggle again.
TEST(WindowKeyTest, EachPressArrivesOnceAndRepeatsAndReleasesNever) {
  QWidget window;
  auto* button = new QPushButton("focus", &window);
  std::vector<WindowKey> pressed;
  std::vector<int> game_keys;
  // Game key-down codes are recorded as positive and key-up codes as negative in game_keys, so any
  // game key leaking from a window key shows up; window keys go to pressed.
  auto* preview = new KeyPreview(
      &window, [&](int code) { game_keys.push_back(code); }, [&](int code) { game_keys.push_back(-code); },
      [&](WindowKey key) { pressed.push_back(key); });
  // Installed on the whole application, so key events reach it whichever widget has the focus; it
  // is removed before the test returns.
  qApp->installEventFilter(preview);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  button->setFocus();

  // Zoom in comes from Ctrl with =, Ctrl+Shift with +, or Ctrl with the keypad +; zoom out comes
  // from Ctrl with either minus.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    WindowKey expected;
  } cases[] = {
      {Qt::Key_P, Qt::NoModifier, WindowKey::kPause},
      {Qt::Key_Pause, Qt::NoModifier, WindowKey::kPause},
      {Qt::Key_M, Qt::NoModifier, WindowKey::kMute},
      {Qt::Key_F11, Qt::NoModifier, WindowKey::kFullscreen},
      {Qt::Key_Equal, Qt::ControlModifier, WindowKey::kZoomIn},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, WindowKey::kZoomIn},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, WindowKey::kZoomIn},
      {Qt::Key_Minus, Qt::ControlModifier, WindowKey::kZoomOut},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, WindowKey::kZoomOut},
      {Qt::Key_R, Qt::NoModifier, WindowKey::kWatchBest},
      {Qt::Key_F, Qt::NoModifier, WindowKey::kFast},
      {Qt::Key_Escape, Qt::NoModifier, WindowKey::kEndReplay},
      {Qt::Key_E, Qt::NoModifier, WindowKey::kVideoOfBest},
  };
  for (const auto& [key, modifiers, expected] : cases) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    pressed.clear();
    QTest::keyPress(window.windowHandle(), key, modifiers);
    QTest::keyRelease(window.windowHandle(), key, modifiers);
    // A press followed by its release gives exactly one WindowKey, so the release adds nothing.
    EXPECT_EQ(pressed, std::vector<WindowKey>{expected});
    // A repeat press sent straight to the window handle must not toggle again, so the count stays
    // at one.
    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(window.windowHandle(), &repeat);
    EXPECT_EQ(pressed.size(), 1U);
  }
  // The zoom keys want Ctrl, and only Ctrl with Shift or the keypad.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> not_zoom[] = {
      {Qt::Key_Equal, Qt::NoModifier},
      {Qt::Key_Minus, Qt::KeypadModifier},
      {Qt::Key_Equal, Qt::ControlModifier | Qt::AltModifier},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::MetaModifier},
  };
  // None of these count as zoom: one lacks Ctrl, one uses the keypad without Ctrl, and two add Alt
  // or Meta to Ctrl.
  pressed.clear();
  for (const auto& [key, modifiers] : not_zoom) QTest::keyClick(window.windowHandle(), key, modifiers);
  EXPECT_TRUE(pressed.empty());
  // Neither the window keys nor the rejected combinations reached the game-key callbacks.
  EXPECT_TRUE(game_keys.empty());
  qApp->removeEventFilter(preview);
}

// F acts while held: its release arrives too, once, and never a repeat's.
TEST(WindowKeyTest, AReleaseArrivesOnceWhereAskedFor) {
  QWidget window;
  auto* button = new QPushButton("focus", &window);
  std::vector<WindowKey> pressed;
  std::vector<WindowKey> released;
  auto* preview = new KeyPreview(
      &window, [](int) {}, [](int) {}, [&](WindowKey key) { pressed.push_back(key); });
  // This asks for releases: the callback should get the real release of each window key.
  preview->OnWindowKeyUp([&](WindowKey key) { released.push_back(key); });
  qApp->installEventFilter(preview);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  button->setFocus();

  QTest::keyPress(window.windowHandle(), Qt::Key_F);
  // A held key's repeat comes as a release followed by a press, both marked auto-repeat; neither
  // may reach released, and the repeat press must not add to pressed.
  for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent repeat(type, Qt::Key_F, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window.windowHandle(), &repeat);
  }
  EXPECT_TRUE(released.empty()) << "a held key's repeat is no release";
  QTest::keyRelease(window.windowHandle(), Qt::Key_F);
  // Despite the repeats in between, F gives one press and one release.
  EXPECT_EQ(pressed, std::vector<WindowKey>{WindowKey::kFast});
  EXPECT_EQ(released, std::vector<WindowKey>{WindowKey::kFast});
  qApp->removeEventFilter(preview);
}

}  // namespace tarvolix
