#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <SDL.h>

#include "game/game_pause.h"
#include "game/input/gamepads.h"
#include "game/menu/menu_panel.h"
#include "game/sdl/sdl_services.h"
#include "tests/game/input/virtual_pad.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

constexpr Sint16 kStickFull = 32767;
constexpr Sint16 kStickFullNegative = -32768;

// One control of the pad, pushed and let go.
struct PadControl {
  const char* name;
  std::optional<SDL_GameControllerButton> button;
  SDL_GameControllerAxis axis;
  Sint16 pushed;
  Flag GameState::*flag;

  void Set(VirtualPad& pad, bool held) const {
    if (button) {
      pad.Button(*button, held);
    } else {
      pad.Axis(axis, held ? pushed : Sint16{0});
    }
  }
};

constexpr SDL_GameControllerAxis kNoAxis = SDL_CONTROLLER_AXIS_INVALID;

const PadControl kControls[] = {
    {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, kNoAxis, 0, &GameState::LeftHeld},
    {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kNoAxis, 0, &GameState::RightHeld},
    {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, kNoAxis, 0, &GameState::UpHeld},
    {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, kNoAxis, 0, &GameState::DownHeld},
    {"south button", SDL_CONTROLLER_BUTTON_A, kNoAxis, 0, &GameState::FireHeld},
    {"east button", SDL_CONTROLLER_BUTTON_B, kNoAxis, 0, &GameState::BombHeld},
    {"west button", SDL_CONTROLLER_BUTTON_X, kNoAxis, 0, &GameState::BombHeld},
    {"stick left", std::nullopt, SDL_CONTROLLER_AXIS_LEFTX, kStickFullNegative, &GameState::LeftHeld},
    {"stick right", std::nullopt, SDL_CONTROLLER_AXIS_LEFTX, kStickFull, &GameState::RightHeld},
    {"stick up", std::nullopt, SDL_CONTROLLER_AXIS_LEFTY, kStickFullNegative, &GameState::UpHeld},
    {"stick down", std::nullopt, SDL_CONTROLLER_AXIS_LEFTY, kStickFull, &GameState::DownHeld},
};

// Every button and axis that no control is mapped to (Start has its own test).
constexpr SDL_GameControllerButton kUnmappedButtons[] = {
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
constexpr struct {
  SDL_GameControllerAxis axis;
  Sint16 pushed;
} kUnmappedAxes[] = {
    {SDL_CONTROLLER_AXIS_RIGHTX, kStickFull},      {SDL_CONTROLLER_AXIS_RIGHTX, kStickFullNegative},
    {SDL_CONTROLLER_AXIS_RIGHTY, kStickFull},      {SDL_CONTROLLER_AXIS_RIGHTY, kStickFullNegative},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, kStickFull}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kStickFull},
};

Flag GameState::*const kAllFlags[] = {&GameState::LeftHeld, &GameState::RightHeld, &GameState::UpHeld,
                                      &GameState::DownHeld, &GameState::FireHeld,  &GameState::BombHeld};

}  // namespace

class GamepadsTest : public WindowTest {
 protected:
  void SetUp() override {
    OpenOverFreshRanking();
    // The window starts SDL's game controllers once it is on screen.
    ASSERT_TRUE(QTest::qWaitFor([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }));
  }

  // Plugs a pad in and lets the window find it.
  void PlugIn(VirtualPad& pad) {
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    const std::size_t before = Parts().pads.Connected();
    Parts().pads.Poll();
    ASSERT_EQ(Parts().pads.Connected(), before + 1);
  }

  void Play() {
    window_->Command1_Click(MenuPanel::kPlayButton);
    ASSERT_TRUE(Parts().Timer1.isActive());
  }

  Flag Held(Flag GameState::*flag) { return State().*flag; }

  // True once the flag reads as wanted after a tick that read the pads.
  bool HeldAfterATick(Flag GameState::*flag, bool wanted) {
    const std::int16_t scroll = State().ScrollPos;
    return QTest::qWaitFor([&] { return State().ScrollPos != scroll; }) &&
           QTest::qWaitFor([&] { return (Held(flag) != 0) == wanted; });
  }

  // Start pressed and let go on the pad, one poll each.
  void PressStart(VirtualPad& pad) {
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    Parts().pads.Poll();
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    Parts().pads.Poll();
  }
};

TEST_F(GamepadsTest, EachControlHoldsItsFlagOnlyWhileHeld) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  for (const PadControl& control : kControls) {
    SCOPED_TRACE(control.name);
    control.Set(pad, true);
    ASSERT_TRUE(HeldAfterATick(control.flag, true));
    for (const auto flag : kAllFlags) EXPECT_EQ(Held(flag) != 0, flag == control.flag);
    control.Set(pad, false);
    EXPECT_TRUE(HeldAfterATick(control.flag, false));
  }
}

TEST_F(GamepadsTest, EveryOtherButtonAndAxisHoldsNothing) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  const auto expect_nothing_held_after_a_tick = [&] {
    const std::int16_t scroll = State().ScrollPos;
    ASSERT_TRUE(QTest::qWaitFor([&] { return State().ScrollPos != scroll; }));
    for (const auto flag : kAllFlags) EXPECT_EQ(Held(flag), kFalse);
  };
  for (const SDL_GameControllerButton button : kUnmappedButtons) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    pad.Button(button, true);
    expect_nothing_held_after_a_tick();
    pad.Button(button, false);
  }
  for (const auto& entry : kUnmappedAxes) {
    SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(entry.axis)) + " " + std::to_string(entry.pushed));
    pad.Axis(entry.axis, entry.pushed);
    expect_nothing_held_after_a_tick();
    pad.Axis(entry.axis, 0);
  }
}

// The stick holds a direction only beyond a quarter of its travel, either way.
TEST_F(GamepadsTest, StickDeadZoneIsAQuarterOfItsTravel) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  const struct {
    Sint16 value;
    bool left;
    bool right;
  } cases[] = {{0, false, false},     {8192, false, false}, {8193, false, true},
               {-8192, false, false}, {-8193, true, false}, {kStickFullNegative, true, false}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.value);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, entry.value);
    ASSERT_TRUE(HeldAfterATick(&GameState::RightHeld, entry.right));
    EXPECT_EQ(Held(&GameState::LeftHeld) != 0, entry.left);
  }
}

// A flag is held while any device holds it: letting go on one device never
// releases what the other still holds.
TEST_F(GamepadsTest, KeyboardAndPadHoldTogether) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  QWindow* window = window_->windowHandle();

  QTest::keyPress(window, Qt::Key_Left);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  ASSERT_TRUE(HeldAfterATick(&GameState::LeftHeld, true));
  QTest::keyRelease(window, Qt::Key_Left);
  EXPECT_EQ(Held(&GameState::LeftHeld), kTrue) << "the key's release let go of the pad's";
  ASSERT_TRUE(HeldAfterATick(&GameState::LeftHeld, true));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_TRUE(HeldAfterATick(&GameState::LeftHeld, false));

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(HeldAfterATick(&GameState::FireHeld, true));
  QTest::keyPress(window, Qt::Key_Z);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  ASSERT_TRUE(HeldAfterATick(&GameState::FireHeld, true)) << "the pad letting go released the key";
  QTest::keyRelease(window, Qt::Key_Z);
  EXPECT_EQ(Held(&GameState::FireHeld), kFalse);
}

TEST_F(GamepadsTest, TwoPadsHoldTogether) {
  VirtualPad first;
  PlugIn(first);
  VirtualPad second;
  PlugIn(second);
  Play();
  first.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTY, kStickFullNegative);
  ASSERT_TRUE(HeldAfterATick(&GameState::UpHeld, true));
  first.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  ASSERT_TRUE(HeldAfterATick(&GameState::UpHeld, true));
  second.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_TRUE(HeldAfterATick(&GameState::UpHeld, false));
}

TEST_F(GamepadsTest, PadUnpluggedWhileHeldLetsGo) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_X, true);
  ASSERT_TRUE(HeldAfterATick(&GameState::RightHeld, true));
  ASSERT_EQ(Held(&GameState::BombHeld), kTrue);
  pad.Unplug();
  EXPECT_TRUE(HeldAfterATick(&GameState::RightHeld, false));
  EXPECT_EQ(Held(&GameState::BombHeld), kFalse);
  EXPECT_EQ(Parts().pads.Connected(), 0U);
}

TEST_F(GamepadsTest, StartAtTheMenuPlays) {
  VirtualPad pad;
  PlugIn(pad);
  ASSERT_TRUE(Parts().picMain.isVisible());
  PressStart(pad);
  EXPECT_TRUE(Parts().Timer1.isActive());
  EXPECT_FALSE(Parts().picMain.isVisible());
  EXPECT_EQ(State().Lives, 3);
}

// The idle timer's reads come late on a busy machine: a press found by one
// still counts, as long as the timer was reading all along.
TEST_F(GamepadsTest, StartAtTheMenuCountsWhenABusyMachineReadsItLate) {
  constexpr auto kHeldUpFor = std::chrono::milliseconds(2 * Gamepads::kStalePressMs);
  VirtualPad pad;
  PlugIn(pad);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().pads.IdlePollsOnSchedule(); })) << "the idle timer reading the pads";
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  // The window's thread gets no time for a while, as on a loaded machine.
  std::this_thread::sleep_for(kHeldUpFor);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().Timer1.isActive(); })) << "Start read late plays";
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
}

// SDL hears the pads whatever has the focus: while another program is the
// one the player works with, Start does nothing.
TEST_F(GamepadsTest, StartWhileAnotherProgramHasTheFocusDoesNothing) {
  VirtualPad pad;
  PlugIn(pad);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  PressStart(pad);
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_TRUE(Parts().picMain.isVisible());
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  PressStart(pad);
  EXPECT_TRUE(Parts().Timer1.isActive()) << "back with the game, Start plays";
}

// The pad's Start is read from the ticks in play and from the idle poll while paused.
TEST_F(GamepadsTest, StartInPlayPausesAndGoesOn) {
  VirtualPad pad;
  PlugIn(pad);
  Play();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().pause.Paused(); }));
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  const std::int16_t scroll = State().ScrollPos;
  QTest::qWait(2 * Gamepads::kIdlePollMs);
  EXPECT_TRUE(Parts().pause.Paused());
  EXPECT_EQ(State().ScrollPos, scroll);

  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Parts().pause.Paused(); }));
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return State().ScrollPos != scroll; }));
}

TEST_F(GamepadsTest, StartUnderTheExitBoxDoesNothing) {
  VirtualPad pad;
  PlugIn(pad);
  bool box_seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    box_seen = box != nullptr;
    if (box == nullptr) return;
    PressStart(pad);
    box->button(QMessageBox::No)->click();
  });
  window_->Command1_Click(MenuPanel::kExitButton);
  EXPECT_TRUE(box_seen);
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_TRUE(Parts().picMain.isVisible());
  EXPECT_EQ(end_program_calls_, 0);
}

// The west button at the menu opens the keys dialog, a box for the window:
// the pads are read on their own while it is open, and the east button closes it.
TEST_F(GamepadsTest, WestButtonAtTheMenuOpensTheKeysDialogAndTheEastButtonClosesIt) {
  VirtualPad pad;
  PlugIn(pad);
  bool dialog_seen = false;
  bool read_while_open = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
    QWidget* open = QApplication::activeModalWidget();
    if (open == nullptr || open->objectName() != QLatin1String("KeysDialog") || dialog_seen) return;
    dialog_seen = true;
    read_while_open = Parts().pads.PollingIdle();
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  });
  watch.start();
  pad.Button(SDL_CONTROLLER_BUTTON_X, true);
  Parts().pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_X, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog_seen && QApplication::activeModalWidget() == nullptr; }, 30000))
      << "the keys dialog opened by the west button and closed by the east button";
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_TRUE(read_while_open);
  EXPECT_FALSE(Parts().mode.BoxOpen());
  EXPECT_TRUE(Parts().keys.Keys().AllDefault());
  EXPECT_FALSE(Parts().Timer1.isActive());
}

// With the frame timer stopped, pads are read ten times a second only while
// one is plugged in; in play the ticks read them.
TEST_F(GamepadsTest, IdlePollingOnlyWithAPadAndTheTimerStopped) {
  Gamepads& pads = Parts().pads;
  EXPECT_FALSE(pads.PollingIdle());
  VirtualPad pad;
  PlugIn(pad);
  EXPECT_TRUE(pads.PollingIdle());
  Play();
  EXPECT_FALSE(pads.PollingIdle());
  Parts().pause.Toggle();
  EXPECT_TRUE(pads.PollingIdle());
  Parts().pause.Toggle();
  EXPECT_FALSE(pads.PollingIdle());
  Parts().pause.Toggle();
  pad.Unplug();
  // The idle poll itself notices the pad is gone, and stops.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pads.PollingIdle(); }));
  EXPECT_EQ(pads.Connected(), 0U);
}

// With no pad plugged in and no ticks reading the pads nothing polls; a new
// device node in the device folder makes the pads look again. (SDL's virtual
// pad makes no device node, so the test makes a file of its own there.)
TEST(GamepadsPluggingTest, NewDeviceInTheDeviceFolderIsLookedFor) {
  TemporaryFolder devices;
  SdlServices sdl;
  Gamepads pads(
      sdl, [](PadButton) {}, QString::fromStdString(devices.Path().string()));
  pads.Start();
  const std::size_t before = pads.Connected();
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  QTest::qWait(3 * Gamepads::kIdlePollMs);
  EXPECT_EQ(pads.Connected(), before) << "something polled with no pad plugged in";
  EXPECT_FALSE(pads.PollingIdle());

  std::ofstream(devices.Path() / "event0").put('\n');
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Connected() == before + 1; }));
  EXPECT_TRUE(pads.PollingIdle());
}

}  // namespace tarvolix
