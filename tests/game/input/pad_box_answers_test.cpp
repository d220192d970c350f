#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <SDL.h>

#include "game/game_pause.h"
#include "game/input/gamepads.h"
#include "game/menu/menu_panel.h"
#include "tests/game/input/virtual_pad.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// Long enough for the pads to be read a few times while a box is open.
constexpr int kSeveralPollsMs = 4 * Gamepads::kIdlePollMs;
// A press lasts this long.
constexpr int kReleaseMs = 2 * Gamepads::kIdlePollMs;
// A box a pad failed to answer is closed after this, so the test goes on to
// fail; a deadline for a failure only, long enough for a loaded machine.
constexpr int kGiveUpMs = 30000;

// What a box showed, the way it was answered.
struct Answered {
  QString text;
  QString button;  // the text of the button that closed it
};

}  // namespace

class PadBoxAnswersTest : public WindowTest {
 protected:
  void SetUp() override {
    OpenOverFreshRanking();
    // The window starts SDL's game controllers once it is on screen.
    ASSERT_TRUE(QTest::qWaitFor([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }));
    ASSERT_TRUE(pad_.Plugged()) << SDL_GetError();
    Parts().pads.Poll();
    ASSERT_EQ(Parts().pads.Connected(), 1U);
  }

  // Pressed now, let go a little later: a press as a thumb makes it.
  void Press(SDL_GameControllerButton button) {
    pad_.Button(button, true);
    QTimer::singleShot(kReleaseMs, [this, button] { pad_.Button(button, false); });
  }

  // Runs the action on every box that comes up while `open` runs, until it
  // closes; keeps what each box showed and which button closed it. A box
  // still open after a while is closed with Escape, and counts as unanswered.
  std::vector<Answered> AnswerEachBox(const std::function<void(QMessageBox&)>& action,
                                      const std::function<void()>& open) {
    std::vector<Answered> answered;
    QTimer watch;
    QMessageBox* seen = nullptr;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || box == seen) return;
      seen = box;
      answered.push_back({box->text(), QString()});
      const std::size_t index = answered.size() - 1;
      QObject::connect(box, &QMessageBox::buttonClicked, box,
                       [&answered, index](QAbstractButton* button) { answered[index].button = button->text(); });
      QObject::connect(box, &QDialog::finished, box, [this, &seen] {
        ++boxes_closed_;
        // The next box may come up at the same address.
        seen = nullptr;
      });
      QTimer::singleShot(kGiveUpMs, box, [box] { box->reject(); });
      action(*box);
    });
    watch.start();
    open();
    // Every press made is let go before the next.
    QTest::qWait(kReleaseMs + Gamepads::kIdlePollMs);
    return answered;
  }

  void PlayToTheLevelEnd() {
    window_->Command1_Click(MenuPanel::kPlayButton);
    State().ScrollPos = kScrollBeforeLevelEnd;
    ASSERT_TRUE(QTest::qWaitFor([&] { return State().Level == 1; }, 2 * kGiveUpMs));
  }

  VirtualPad pad_;
  int boxes_closed_ = 0;
};

// Every box the game shows with OK is answered with the south button or
// Start; the game then goes on, not paused.
TEST_F(PadBoxAnswersTest, EveryOkBoxIsAnsweredWithSouthOrStart) {
  for (const SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    State().Level = 0;
    const auto answered = AnswerEachBox([&](QMessageBox&) { Press(button); }, [&] { PlayToTheLevelEnd(); });
    ASSERT_EQ(answered.size(), 1U);
    EXPECT_TRUE(answered[0].text.contains("base")) << answered[0].text.toStdString();
    EXPECT_EQ(answered[0].button, "OK");
    const std::int16_t scroll = State().ScrollPos;
    EXPECT_TRUE(QTest::qWaitFor([&] { return State().ScrollPos != scroll; }));
    EXPECT_FALSE(Parts().pause.Paused());
    Parts().mode.BackToMenu();  // the next round starts from the menu's Play
  }
  // A new high score whose ranking cannot be saved: its box, then the
  // warning, each answered with a press of its own.
  std::filesystem::remove_all(folder_.Path());
  const auto answered = AnswerEachBox(
      [&](QMessageBox& box) { QTimer::singleShot(kSeveralPollsMs, &box, [&] { Press(SDL_CONTROLLER_BUTTON_A); }); },
      [&] { window_->IsHighScore(12500); });
  ASSERT_EQ(answered.size(), 2U);
  EXPECT_EQ(answered[0].text, "New High Score. - POS: 1 - 12500");
  EXPECT_EQ(answered[0].button, "OK");
  EXPECT_TRUE(answered[1].text.contains("High.rcd")) << answered[1].text.toStdString();
  EXPECT_EQ(answered[1].button, "OK");
}

// A fire button held through the level end does not close its box: only a
// press that begins while the box is shown does.
TEST_F(PadBoxAnswersTest, FireHeldThroughTheLevelEndDoesNotCloseItsBox) {
  pad_.Button(SDL_CONTROLLER_BUTTON_A, true);
  bool open_while_held = false;
  const auto answered = AnswerEachBox(
      [&](QMessageBox& box) {
        QTimer::singleShot(kSeveralPollsMs, &box, [&] {
          open_while_held = box.isVisible();
          pad_.Button(SDL_CONTROLLER_BUTTON_A, false);
          QTimer::singleShot(kSeveralPollsMs, &box, [&] { Press(SDL_CONTROLLER_BUTTON_A); });
        });
      },
      [&] { PlayToTheLevelEnd(); });
  EXPECT_TRUE(open_while_held);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_EQ(answered[0].button, "OK") << "the press after letting go answers it";
}

// The exit question: the d-pad moves between Yes and No, south presses the
// button with the focus, east answers No. Back at the menu asks it.
TEST_F(PadBoxAnswersTest, BackAsksToExitAndThePadAnswersBothWays) {
  const auto ask = [&](const std::function<void(QMessageBox&)>& action) {
    return AnswerEachBox(action, [&] {
      const int before = boxes_closed_;
      Press(SDL_CONTROLLER_BUTTON_BACK);
      // The question runs its own loop inside this wait.
      ASSERT_TRUE(QTest::qWaitFor([&] { return boxes_closed_ > before; }, 2 * kGiveUpMs));
    });
  };
  // Towards a button: left when it is left of the other, else right.
  const auto towards = [](QMessageBox& box, QMessageBox::StandardButton wanted) {
    const QMessageBox::StandardButton other = wanted == QMessageBox::Yes ? QMessageBox::No : QMessageBox::Yes;
    return box.button(wanted)->x() < box.button(other)->x() ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                                            : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  };
  const auto move_then_south = [&](QMessageBox::StandardButton wanted) {
    return [&, wanted](QMessageBox& box) {
      Press(towards(box, wanted));
      QTimer::singleShot(kSeveralPollsMs, &box, [&] { Press(SDL_CONTROLLER_BUTTON_A); });
    };
  };

  auto answered = ask([&](QMessageBox&) { Press(SDL_CONTROLLER_BUTTON_B); });
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_EQ(answered[0].text, "Exit Game?");
  EXPECT_EQ(answered[0].button, "&No");
  EXPECT_EQ(end_program_calls_, 0);

  answered = ask(move_then_south(QMessageBox::No));
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_EQ(answered[0].button, "&No");
  EXPECT_EQ(end_program_calls_, 0);
  EXPECT_TRUE(Parts().picMain.isVisible());
  EXPECT_FALSE(Parts().Timer1.isActive());

  answered = ask(move_then_south(QMessageBox::Yes));
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_EQ(answered[0].button, "&Yes");
  EXPECT_EQ(end_program_calls_, 1);
}

// Back does what Exit does at the menu only: in play it does nothing.
TEST_F(PadBoxAnswersTest, BackInPlayAsksNothing) {
  window_->Command1_Click(MenuPanel::kPlayButton);
  Press(SDL_CONTROLLER_BUTTON_BACK);
  QTest::qWait(kSeveralPollsMs);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Parts().Timer1.isActive());
}

// While a box holds up the ticks, the pads are read ten times a second only
// while one is plugged in.
TEST_F(PadBoxAnswersTest, PadsAreReadUnderABoxOnlyWhileOneIsPluggedIn) {
  for (const bool plugged : {true, false}) {
    SCOPED_TRACE(plugged ? "a pad plugged in" : "no pad");
    if (!plugged) {
      pad_.Unplug();
      ASSERT_TRUE(QTest::qWaitFor([&] {
        Parts().pads.Poll();
        return Parts().pads.Connected() == 0;
      }));
    }
    State().Level = 0;
    bool polling = !plugged;
    const auto answered = AnswerEachBox(
        [&](QMessageBox& box) {
          polling = Parts().pads.PollingIdle();
          box.button(QMessageBox::Ok)->click();
        },
        [&] { PlayToTheLevelEnd(); });
    ASSERT_EQ(answered.size(), 1U);
    EXPECT_EQ(polling, plugged);
    EXPECT_FALSE(Parts().pads.PollingIdle()) << "the ticks read the pads again";
    Parts().mode.BackToMenu();
  }
}

}  // namespace tarvolix
