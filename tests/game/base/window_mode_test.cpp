#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "game/base/window_mode.h"

namespace tarvolix {

namespace {

// A window of its own, on screen so that a box can block it, and its frame timer.
class WindowModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Opens a modal box over the window, runs the check inside it, and answers it.
  void WithABoxOpen(const std::function<void()>& check) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("text"), QMessageBox::Ok, &window_);
    bool checked = false;
    QTimer::singleShot(0, &box, [&] {
      check();
      checked = true;
      box.accept();
    });
    box.exec();
    EXPECT_TRUE(checked) << "the box came up";
  }

  QWidget window_;
  QTimer ticks_;
  WindowMode mode_{window_, ticks_};
};

enum class Step { kPlay, kWatch, kPause, kGoOn, kBackToMenu, kEnd };

struct StepCase {
  const char* name;
  Step step;
  Activity doing;
  bool paused;
  bool ticks_run;
  bool ticks_read_pads;
};

void Take(WindowMode& mode, Step step) {
  switch (step) {
    case Step::kPlay: mode.Play(); break;
    case Step::kWatch: mode.Watch(); break;
    case Step::kPause: mode.Pause(); break;
    case Step::kGoOn: mode.GoOn(); break;
    case Step::kBackToMenu: mode.BackToMenu(); break;
    case Step::kEnd: mode.End(); break;
  }
}

}  // namespace

// The frame timer runs exactly while a game or a replay runs unpaused; only
// a game played reads the pads with its ticks; leaving play or a replay
// leaves its pause behind.
TEST_F(WindowModeTest, FrameTimerFollowsTheTransitions) {
  const StepCase steps[] = {
      {"pause at the menu", Step::kPause, Activity::kMenu, false, false, false},
      {"play", Step::kPlay, Activity::kPlaying, false, true, true},
      {"pause", Step::kPause, Activity::kPlaying, true, false, false},
      {"go on", Step::kGoOn, Activity::kPlaying, false, true, true},
      {"pause again", Step::kPause, Activity::kPlaying, true, false, false},
      {"back to the menu", Step::kBackToMenu, Activity::kMenu, false, false, false},
      {"watch", Step::kWatch, Activity::kWatching, false, true, false},
      {"pause the replay", Step::kPause, Activity::kWatching, true, false, false},
      {"end the program", Step::kEnd, Activity::kEnding, false, false, false},
      {"pause while ending", Step::kPause, Activity::kEnding, false, false, false},
  };
  int changes = 0;
  mode_.OnChanged([&changes] { ++changes; });
  for (const StepCase& entry : steps) {
    SCOPED_TRACE(entry.name);
    Take(mode_, entry.step);
    EXPECT_EQ(mode_.Doing(), entry.doing);
    EXPECT_EQ(mode_.Paused(), entry.paused);
    EXPECT_EQ(ticks_.isActive(), entry.ticks_run);
    EXPECT_EQ(mode_.TicksReadPads(), entry.ticks_read_pads);
    EXPECT_EQ(mode_.AtMenu(), entry.doing == Activity::kMenu);
  }
  EXPECT_GE(changes, 7) << "the hooks hear the transitions";
}

// Pausing waits for the tick under way to end: the level-end box and the
// GAME OVER wait run inside one.
TEST_F(WindowModeTest, NoPauseInsideATick) {
  mode_.Play();
  {
    const WindowMode::Tick tick(mode_);
    EXPECT_TRUE(mode_.TickRunning());
    EXPECT_FALSE(mode_.MayPause());
    mode_.Pause();
    EXPECT_FALSE(mode_.Paused());
  }
  EXPECT_FALSE(mode_.TickRunning());
  mode_.Pause();
  EXPECT_TRUE(mode_.Paused());
}

// A box nests in every mode: at the menu it is no longer the menu (Play and
// Back wait), in play and in a replay it holds the pause off and the pads
// are read on their own; once answered, the mode is as before.
TEST_F(WindowModeTest, BoxOpenNestsInEveryMode) {
  const struct {
    const char* name;
    Step step;
  } modes[] = {{"menu", Step::kBackToMenu}, {"play", Step::kPlay}, {"replay", Step::kWatch}};
  std::vector<bool> heard;
  mode_.OnChanged([&] { heard.push_back(mode_.BoxOpen()); });
  for (const auto& entry : modes) {
    SCOPED_TRACE(entry.name);
    Take(mode_, entry.step);
    const Activity doing = mode_.Doing();
    const bool at_menu = mode_.AtMenu();
    const bool may_pause = mode_.MayPause();
    heard.clear();
    WithABoxOpen([&] {
      EXPECT_TRUE(mode_.BoxOpen());
      EXPECT_EQ(mode_.Doing(), doing);
      EXPECT_FALSE(mode_.AtMenu());
      EXPECT_FALSE(mode_.MayPause());
      EXPECT_FALSE(mode_.TicksReadPads());
      mode_.Pause();
      EXPECT_FALSE(mode_.Paused());
    });
    EXPECT_FALSE(mode_.BoxOpen());
    EXPECT_EQ(mode_.AtMenu(), at_menu);
    EXPECT_EQ(mode_.MayPause(), may_pause);
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "the hooks hear the box open and close";
  }
}

}  // namespace tarvolix
