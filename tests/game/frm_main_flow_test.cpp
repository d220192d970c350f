#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "files/posix_file_store.h"
#include "game/audio/sound_output.h"
#include "game/base/program_end.h"
#include "game/menu/menu_panel.h"
#include "play/canvas.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

constexpr std::int32_t kWinningScore = 5000;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;

// Where "GAME OVER" is printed, in canvas pixels.
constexpr int kBannerLeft = 230;
constexpr int kBannerTop = 240;
constexpr int kBannerRight = 420;
constexpr int kBannerBottom = 275;
// Far fewer white pixels than the banner's letters make.
constexpr int kBannerWhiteMin = 500;

// What a sound that has ended takes at most to let the device rest, with time to spare.
constexpr int kSoundRestsWithinMs = 5000;

// How long the level-end box stays open.
constexpr int kLevelEndBoxOpenMs = 100;

std::vector<std::uint32_t> CanvasPixels(const Canvas& canvas) {
  const std::uint32_t* bits = canvas.Bits();
  return {bits, bits + Canvas::ScaleWidth * Canvas::ScaleHeight};
}

int CountPixels(const Canvas& canvas, int left, int top, int right, int bottom, std::uint32_t rgb) {
  int count = 0;
  const std::uint32_t* bits = canvas.Bits();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += (bits[y * Canvas::ScaleWidth + x] & kRgbMask) == rgb ? 1 : 0;
  }
  return count;
}

bool AllBlack(const Canvas& canvas) {
  for (const std::uint32_t pixel : CanvasPixels(canvas)) {
    if ((pixel & kRgbMask) != 0) return false;
  }
  return true;
}

}  // namespace

class GameFlowTest : public WindowTest {};

TEST_F(GameFlowTest, PlayHidesThePanelAndTheTimerDrawsTheField) {
  OpenOverFreshRanking();
  ASSERT_TRUE(AllBlack(*Parts().canvas));
  ClickPlay();

  EXPECT_FALSE(Parts().picMain.isVisible());
  EXPECT_TRUE(Parts().Timer1.isActive());
  EXPECT_EQ(Parts().Timer1.interval(), frmMain::kTimerIntervalMs);
  EXPECT_EQ(Parts().Timer1.timerType(), Qt::PreciseTimer);
  EXPECT_EQ(State().Lives, 3);
  // The timer runs the frames by itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return State().ScrollPos >= 8; }));
  EXPECT_FALSE(AllBlack(*Parts().canvas));
  EXPECT_EQ(State().GameEnded, kFalse);
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(kFreshTable));
}

// The last life goes: "GAME OVER" over the field for five seconds, during
// which the keys still work; then the new high score is announced and saved,
// the timer stops, the canvas is blanked and the menu comes back.
TEST_F(GameFlowTest, LastLifeLostWaitsThenRanksAndReturnsToTheMenu) {
  OpenOverFreshRanking();
  ClickPlay();
  LoseTheLastLifeInTheNextTick(State(), kWinningScore);

  struct DuringTheWait {
    int banner_white = 0;
    bool panel_hidden = false;
    bool timer_active = false;
    Flag left_held = kFalse;
    bool box_seen = true;
    bool ended = true;
  } early, late;
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  std::vector<double> waits;
  clock_.HoldWaits();
  clock_.OnWait([&](double seconds) {
    waits.push_back(seconds);
    clock_.Advance(1.0);
    early.banner_white = CountPixels(*Parts().canvas, kBannerLeft, kBannerTop, kBannerRight, kBannerBottom, kWhiteRgb);
    early.panel_hidden = !Parts().picMain.isVisible();
    early.timer_active = Parts().Timer1.isActive();
    QTest::keyPress(window_->windowHandle(), Qt::Key_Left);
    early.left_held = State().LeftHeld;
    clock_.Advance(3.5);
    QCoreApplication::processEvents();
    late.box_seen = !answerer.Seen().empty();
    late.panel_hidden = !Parts().picMain.isVisible();
    late.ended = State().GameEnded != 0;
    clock_.Advance(0.5);
  });

  window_->Timer1_Timer();

  EXPECT_GE(early.banner_white, kBannerWhiteMin);
  EXPECT_TRUE(early.panel_hidden);
  EXPECT_TRUE(early.timer_active);
  EXPECT_EQ(early.left_held, kTrue) << "keys reach the game during the wait";
  EXPECT_FALSE(late.box_seen) << "the wait ended early";
  EXPECT_TRUE(late.panel_hidden);
  EXPECT_FALSE(late.ended);
  EXPECT_EQ(waits, std::vector<double>{5.0}) << "one wait of five seconds";

  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].text, "New High Score. - POS: 1 - 5000");
  const HiScoreTable ranked{kWinningScore, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  EXPECT_EQ(Parts().ranking.Table(), ranked);
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(ranked));
  EXPECT_EQ(State().GameEnded, kTrue);
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_TRUE(AllBlack(*Parts().canvas));
  EXPECT_TRUE(Parts().picMain.isVisible());
  EXPECT_EQ(end_program_calls_, 0);
}

// The game tells the window of the base as it reaches it, before the
// level-end box: the fanfare sounds while the box is open, not after it.
TEST_F(GameFlowTest, BaseFanfareSoundsWhileTheLevelEndBoxIsOpen) {
  OpenOverFreshRanking();
  Parts().sound->Start();
  // The device opens on the playback's own thread.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().sound->Available(); }, kSoundRestsWithinMs));
  ClickPlay();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().sound->Resting(); }, kSoundRestsWithinMs));
  State().ScrollPos = kScrollBeforeLevelEnd;
  bool sounding_under_the_box = false;
  const WhenABoxComesUp under_the_box([&](QMessageBox& box) {
    sounding_under_the_box = !Parts().sound->Resting();
    box.button(QMessageBox::Ok)->click();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return State().Level == 1; }));
  ASSERT_TRUE(under_the_box.Seen());
  EXPECT_TRUE(sounding_under_the_box);
}

// While the level-end box holds a tick open, ticks that fall due run no frame:
// no scrolling, no stars, not a pixel drawn. Once it is answered the game goes on.
TEST_F(GameFlowTest, TickFallingDueUnderTheLevelEndBoxRunsNoFrame) {
  OpenOverFreshRanking();
  ClickPlay();
  State().ScrollPos = kScrollBeforeLevelEnd;

  struct Snapshot {
    std::int16_t scroll = 0;
    decltype(GameState::StarX) stars_x{};
    decltype(GameState::StarY) stars_y{};
    std::vector<std::uint32_t> pixels;
  };
  auto take = [&] {
    const GameState& state = State();
    return Snapshot{state.ScrollPos, state.StarX, state.StarY, CanvasPixels(*Parts().canvas)};
  };
  std::optional<Snapshot> under_box;
  QElapsedTimer open_for;
  int ticks_tried = 0;
  int frames_run = 0;
  QString box_text;
  bool answered = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || answered) return;
    if (!under_box) {
      under_box = take();
      box_text = box->text();
      open_for.start();
    }
    window_->Timer1_Timer();
    ++ticks_tried;
    const Snapshot now = take();
    if (now.scroll != under_box->scroll || now.stars_x != under_box->stars_x || now.stars_y != under_box->stars_y ||
        now.pixels != under_box->pixels) {
      ++frames_run;
    }
    if (open_for.elapsed() >= kLevelEndBoxOpenMs) {
      answered = true;
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll.start();

  ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
  EXPECT_EQ(box_text, "You have arrived to the base, ready for the next level");
  EXPECT_GT(ticks_tried, 0);
  EXPECT_EQ(frames_run, 0);
  EXPECT_EQ(under_box->scroll, kScrollBeforeLevelEnd + 4);

  // The held-back tick ends and the next ones run again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return State().Level == 1; }));
  const std::int16_t after_box = State().ScrollPos;
  EXPECT_TRUE(QTest::qWaitFor([&] { return State().ScrollPos != after_box; }));
  EXPECT_TRUE(Parts().Timer1.isActive());
}

// Closing the window in the game-over wait ends the program there and then,
// through the real end of the program: the score that would rank is neither
// announced nor saved. The death test's child runs this test again from the
// top in a fresh process (the window's thread pool makes a plain fork
// unsafe); it finds the parent's folder in the environment.
TEST(GameOverWaitCloseTest, ClosingEndsTheProgramAndSavesNothing) {
  static constexpr const char* kFolderVariable = "TARVOLIX_CLOSE_TEST_FOLDER";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<TemporaryFolder> own_folder;
  std::filesystem::path folder;
  if (const char* parents = std::getenv(kFolderVariable)) {
    folder = parents;
  } else {
    own_folder.emplace();
    folder = own_folder->Path();
    WriteFileBytes(folder / "High.rcd", RankingBytes(kFreshTable));
    setenv(kFolderVariable, folder.c_str(), 1);
  }
  const std::filesystem::path ranking = folder / "High.rcd";
  const auto bytes = FileBytes(ranking);
  const auto modified = std::filesystem::last_write_time(ranking);

  EXPECT_EXIT(
      {
        PosixFileStore store;
        PlayerSettings settings(QString::fromStdString((folder / "tarvolix.conf").string()));
        ManualClock clock;
        clock.HoldWaits();
        frmMain window(folder, store, settings, clock, [] {
          std::fputs("the program ends\n", stderr);
          EndProgramNow();
        });
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) std::_Exit(2);
        window.Command1_Click(MenuPanel::kPlayButton);
        LoseTheLastLifeInTheNextTick(window.Parts().game->State(), kWinningScore);
        // Should the program go on, the box must not hold the test up.
        ModalBoxAnswerer answerer(QMessageBox::Ok);
        clock.OnWait([&](double) { window.close(); });
        window.Timer1_Timer();
      },
      ::testing::ExitedWithCode(0), "the program ends");

  unsetenv(kFolderVariable);
  EXPECT_EQ(FileBytes(ranking), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(ranking), modified);
}

}  // namespace tarvolix
