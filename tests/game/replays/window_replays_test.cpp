#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <SDL.h>

#include "game/game_pause.h"
#include "game/input/gamepads.h"
#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "game/present/canvas_font_file.h"
#include "game/replays/window_replays.h"
#include "play/canvas.h"
#include "play/held_keys.h"
#include "play/sprite.h"
#include "play/typeface.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "replay/replay_file.h"
#include "replay/stray_reason.h"
#include "tarvolix_version.h"
#include "tests/game/input/virtual_pad.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"
#include "tests/support/scripted_host.h"

namespace tarvolix {

namespace {

constexpr HiScoreTable kLowTable{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr HeldBits kRightUpFire = 2 | 4 | 16;
constexpr HeldBits kDownFireBomb = 8 | 16 | 32;
constexpr double kTickSeconds = 0.02;
// More frames than any game of these tests takes.
constexpr int kMaxFrames = 20000;
constexpr int kPauseAtFrame = 100;
constexpr int kAttempts = 4;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;
// Canvas rows across the field's middle, where the level-end message shows,
// and the bottom right corner, where "REPLAY" does.
constexpr QRect kMessageBand(0, 210, 632, 26);
constexpr QRect kReplayCorner(500, 396, 132, 32);
// Far more white pixels than the field brings there, far fewer than the words.
constexpr int kWordsWhiteMin = 150;
// A replay's wait that a key or a button should have ended is ended after
// this much real time, and fails the test.
constexpr int kStuckWaitMs = 10000;
constexpr double kLongerThanAnyWait = 60;
constexpr char kLevelEndText[] = "You have arrived to the base, ready for the next level";

// A game recorded without the window, as the window records one: its first
// level flown to the base high on the right, shooting, then a dive to GAME
// OVER. With this clock the ship reaches the base.
Replay RecordWithoutTheWindow() {
  const auto typeface = Typeface::Load(FindCanvasFontFile());
  Canvas canvas(*typeface);
  const PixelImage sheet = LoadSpriteSheet();
  testing::ScriptedHost host;
  host.clock = 36000.0;
  host.monotonic = 0;
  host.shortest_wait = 1e-6;
  auto game = std::make_unique<RecordedGame>(canvas, sheet, host);
  game->Initialize();
  GameState& s = game->State();
  while (s.GameEnded == 0) {
    HoldBits(s, s.Level == 0 ? kRightUpFire : kDownFireBomb);
    game->MainProg();
    host.clock += kTickSeconds;
  }
  return FinishedReplay(game->Recorder(), s, "1.0.0", 0);
}

const Replay& Recorded() {
  static const Replay replay = RecordWithoutTheWindow();
  return replay;
}

HiScoreTable RankingWithBest(std::int32_t best) {
  HiScoreTable table = kLowTable;
  table[0] = best;
  return table;
}

int WhiteOnCanvas(const Canvas& canvas, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      count += (canvas.Bits()[y * Canvas::ScaleWidth + x] & kRgbMask) == kWhiteRgb ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

class WindowReplaysTest : public WindowTest {
 protected:
  // A fresh window over the ranking, and the replay kept for its best place, if any.
  void OpenOver(const HiScoreTable& table, const std::vector<std::uint8_t>& best_replay = {}) {
    window_.reset();
    std::filesystem::remove_all(folder_.Path() / "replays");
    if (!best_replay.empty()) {
      std::filesystem::create_directories(folder_.Path() / "replays");
      WriteFileBytes(ReplayPath(0), best_replay);
    }
    WriteFileBytes(RankingPath(), RankingBytes(table));
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  void OpenOverTheRecordedGame() { OpenOver(RankingWithBest(Recorded().score), EncodeReplay(Recorded())); }

  std::filesystem::path ReplayPath(int place) const {
    return folder_.Path() / "replays" / ("place-" + std::to_string(place + 1) + ".tvr");
  }

  QLabel* ScoreLabel(int place) const { return Parts().picMain.Picture3()->lblHall(place); }
  const ReplayViewer& Viewer() const { return Parts().replays.viewer(); }
  void Press(Qt::Key key) { QTest::keyPress(window_->windowHandle(), key); }
  void Release(Qt::Key key) { QTest::keyRelease(window_->windowHandle(), key); }

  // Frames as the timer would run them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) window_->Timer1_Timer();
  }
  // The columns the watched game scrolls by in ten frames: four a tick.
  int ScrolledInTenFrames() {
    const std::int16_t before = Viewer().Watched()->ScrollPos;
    Frames(10);
    return Viewer().Watched()->ScrollPos - before;
  }
  // Frames until the replay is over.
  void FramesToTheReplaysEnd() {
    for (int i = 0; i < kMaxFrames && Viewer().Watching(); ++i) window_->Timer1_Timer();
    ASSERT_FALSE(Viewer().Watching());
  }

  // White pixels the window shows in an area of the canvas.
  int WhiteShown(const QRect& area) const {
    const QImage shown = window_->grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const QPointF corner = FieldRect().topLeft();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint device(static_cast<int>((corner.x() + x) * ratio), static_cast<int>((corner.y() + y) * ratio));
        count += (shown.pixel(device) & kRgbMask) == kWhiteRgb ? 1 : 0;
      }
    }
    return count;
  }

  void ExpectBackAtTheMenu() {
    EXPECT_FALSE(Viewer().Watching());
    EXPECT_TRUE(Parts().picMain.isVisible());
    EXPECT_FALSE(Parts().Timer1.isActive());
    EXPECT_FALSE(Parts().pause.Paused());
    EXPECT_EQ(WhiteOnCanvas(*Parts().canvas, QRect(0, 0, Canvas::ScaleWidth, Canvas::ScaleHeight)), 0);
  }

  // Plays with Right, Up and Z held, a pause on the way, until the first
  // level's base; then dives to GAME OVER. True when the base was reached.
  bool PlayHighOnTheRightThenDive() {
    ClickPlay();
    const auto hold_course = [this] {
      for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Z}) Press(key);
    };
    hold_course();
    GameState& s = State();
    for (int frame = 0; frame < kMaxFrames && s.GameEnded == 0; ++frame) {
      if (frame == kPauseAtFrame) {
        Press(Qt::Key_P);
        const std::int16_t scroll = s.ScrollPos;
        Frames(5);
        EXPECT_EQ(s.ScrollPos, scroll) << "the game went on while paused";
        Press(Qt::Key_P);
        hold_course();  // pausing let go of the keys
      }
      const std::int16_t level = s.Level;
      window_->Timer1_Timer();
      if (s.Level != level) {
        Release(Qt::Key_Right);
        Release(Qt::Key_Up);
        Press(Qt::Key_Down);
      }
    }
    return s.Level >= 1;
  }

  // The best score has no replay and the second has: the hands say so, R
  // watches nothing, and a click on the second score watches its replay; no
  // box comes up on the way.
  void ExpectOnlyTheSecondScoreWatched(const ModalBoxAnswerer& answerer) {
    EXPECT_EQ(ScoreLabel(0)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScoreLabel(1)->cursor().shape(), Qt::PointingHandCursor);
    Press(Qt::Key_R);
    EXPECT_FALSE(Viewer().Watching()) << "the best score has no replay";
    EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen().front().text.toStdString();
    QTest::mouseClick(ScoreLabel(1), Qt::LeftButton);
    EXPECT_TRUE(Viewer().Watching());
    EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen().front().text.toStdString();
  }
};

// The whole way of a replay: a game played with keys through the window, a
// pause and a level-end box on the way, enters the ranking and keeps its
// replay with its place; clicking its score plays it again in the field, with
// the level-end message over the field instead of a box, to the same score;
// the ranking file stays exactly what it would be without replays.
TEST_F(WindowReplaysTest, AGamePlayedThroughTheWindowIsKeptAtItsPlaceAndPlaysBackToItsScore) {
  // High on the right the ship reaches the first base in nearly every game,
  // whatever the clock makes of the level; a game that a rocket ends before
  // it is played again from the start.
  std::vector<SeenBox> boxes;
  bool reached_a_base = false;
  for (int attempt = 0; attempt < kAttempts && !reached_a_base; ++attempt) {
    OpenOver(kLowTable);
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    reached_a_base = PlayHighOnTheRightThenDive();
    boxes = answerer.Seen();
  }
  ASSERT_TRUE(reached_a_base);
  const std::int32_t score = State().Score;
  ASSERT_GE(boxes.size(), 2U);
  EXPECT_EQ(boxes.front().text, QString::fromLatin1(kLevelEndText));
  EXPECT_EQ(boxes.back().text, QString::fromStdString(NewHighScoreText(0, score)));
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(RankingWithBest(score)));
  const std::vector<std::uint8_t> kept = FileBytes(ReplayPath(0));
  ASSERT_FALSE(kept.empty());
  EXPECT_FALSE(std::filesystem::exists(ReplayPath(1)));
  EXPECT_EQ(ScoreLabel(0)->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(ScoreLabel(1)->cursor().shape(), Qt::ArrowCursor);

  struct {
    bool box_under_message = false;
    int message_white_shown = 0;
    int message_white_on_canvas = 0;
    int replay_white_shown = 0;
    int replay_white_on_canvas = -1;
    std::optional<std::int32_t> score_at_game_over;
  } seen;
  // Looks in whenever the replay waits: under its level-end message, in its GAME OVER.
  clock_.OnWait([&](double) {
    const GameState* watched = Viewer().Watched();
    if (watched == nullptr) return;
    if (watched->Lives == 0) {
      seen.score_at_game_over = watched->Score;
      return;
    }
    if (seen.message_white_shown > 0) return;
    seen.box_under_message = QApplication::activeModalWidget() != nullptr;
    seen.message_white_shown = WhiteShown(kMessageBand);
    seen.message_white_on_canvas = WhiteOnCanvas(*Parts().canvas, kMessageBand);
    seen.replay_white_shown = WhiteShown(kReplayCorner);
    seen.replay_white_on_canvas = WhiteOnCanvas(*Parts().canvas, kReplayCorner);
  });
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
  ASSERT_TRUE(Viewer().Watching());
  EXPECT_FALSE(Parts().picMain.isVisible());
  FramesToTheReplaysEnd();

  EXPECT_FALSE(seen.box_under_message);
  EXPECT_GE(seen.message_white_shown - seen.message_white_on_canvas, kWordsWhiteMin) << "no message over the field";
  EXPECT_GE(seen.replay_white_shown, kWordsWhiteMin) << "no REPLAY over the field";
  EXPECT_EQ(seen.replay_white_on_canvas, 0) << "REPLAY went into the canvas";
  EXPECT_EQ(seen.score_at_game_over, score);
  EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen().front().text.toStdString();
  ExpectBackAtTheMenu();
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(RankingWithBest(score)));
  EXPECT_EQ(FileBytes(ReplayPath(0)), kept);
}

TEST_F(WindowReplaysTest, ABetterGameMovesTheReplaysDownAndLeavesTheRankingFileAsEver) {
  OpenOverTheRecordedGame();
  const std::vector<std::uint8_t> kept = FileBytes(ReplayPath(0));
  const std::int32_t better = Recorded().score + 1000;
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  ClickPlay();
  LoseTheLastLifeInTheNextTick(State(), better);
  window_->Timer1_Timer();

  HiScoreTable expected = RankingWithBest(better);
  expected[1] = Recorded().score;
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(expected));
  EXPECT_EQ(FileBytes(ReplayPath(1)), kept);
  const DecodedReplay best = LoadReplayFile(store_, ReplayPath(0));
  ASSERT_TRUE(best.replay) << best.reason;
  EXPECT_EQ(best.replay->score, better);
  EXPECT_FALSE(std::filesystem::exists(ReplayPath(2)));
  for (int place = 0; place < 3; ++place) {
    EXPECT_EQ(ScoreLabel(place)->cursor().shape(), place < 2 ? Qt::PointingHandCursor : Qt::ArrowCursor) << place;
  }
}

// A ranking file saved while the replays could not move (a read-only folder,
// a crash between the two) leaves the best game's replay one place too high:
// the next start puts it back at its place, and R and the scores' hands
// follow the ranking shown.
TEST_F(WindowReplaysTest, AReplayLeftAtAnotherPlaceIsPutBackAtItsScoreOnStart) {
  const std::vector<std::uint8_t> kept = EncodeReplay(Recorded());
  HiScoreTable ranking = RankingWithBest(Recorded().score + 1000);
  ranking[1] = Recorded().score;
  OpenOver(ranking, kept);

  EXPECT_FALSE(std::filesystem::exists(ReplayPath(0)));
  EXPECT_EQ(FileBytes(ReplayPath(1)), kept);
  const ModalBoxAnswerer answerer(QMessageBox::Ok);
  ExpectOnlyTheSecondScoreWatched(answerer);
}

// A ranking that cannot be saved goes on in memory, its scores moved down
// under the new one; the replays, which stay where they were, are still
// found at the scores they are of.
TEST_F(WindowReplaysTest, WhenTheRankingCannotBeSavedTheMenusReplaysFollowTheRankingShown) {
  OpenOverTheRecordedGame();
  const std::vector<std::uint8_t> kept = FileBytes(ReplayPath(0));
  std::filesystem::remove(RankingPath());
  std::filesystem::create_directory(RankingPath());
  const std::int32_t better = Recorded().score + 1000;
  {
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    ClickPlay();
    LoseTheLastLifeInTheNextTick(State(), better);
    window_->Timer1_Timer();
    ASSERT_EQ(answerer.Seen().size(), 2U) << "the new high score, then the ranking not saved";
    EXPECT_EQ(answerer.Seen()[1].icon, QMessageBox::Warning);
  }
  ASSERT_EQ(Parts().ranking.Table()[0], better);
  ASSERT_EQ(Parts().ranking.Table()[1], Recorded().score);
  EXPECT_EQ(FileBytes(ReplayPath(0)), kept) << "the replays stay as they were";
  EXPECT_FALSE(std::filesystem::exists(ReplayPath(1)));

  ModalBoxAnswerer answerer(QMessageBox::Ok);
  ExpectOnlyTheSecondScoreWatched(answerer);
  ASSERT_TRUE(Viewer().Watching());
  Press(Qt::Key_F);
  FramesToTheReplaysEnd();
  EXPECT_TRUE(answerer.Seen().empty()) << "the replay of " << Recorded().score << " points played to its end";
}

// Made under other rules, a replay comes to another end than it recorded.
TEST_F(WindowReplaysTest, AReplayThatDoesNotReachItsRecordedEndSaysSoAtItsEnd) {
  Replay other_rules = Recorded();
  other_rules.final_state ^= 1;
  OpenOver(RankingWithBest(other_rules.score), EncodeReplay(other_rules));
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
  Press(Qt::Key_F);
  FramesToTheReplaysEnd();
  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(answerer.Seen()[0].text.contains("did not come to the end it recorded"));
  ExpectBackAtTheMenu();
}

TEST_F(WindowReplaysTest, FPlaysFourTicksAFrameAndPStopsTheReplay) {
  OpenOverTheRecordedGame();
  QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
  EXPECT_EQ(ScrolledInTenFrames(), 40);
  Press(Qt::Key_F);
  EXPECT_EQ(ScrolledInTenFrames(), 160);
  Release(Qt::Key_F);
  EXPECT_EQ(ScrolledInTenFrames(), 40);
  Press(Qt::Key_P);
  EXPECT_TRUE(Parts().pause.Paused());
  EXPECT_EQ(ScrolledInTenFrames(), 0);
  Press(Qt::Key_P);
  EXPECT_EQ(ScrolledInTenFrames(), 40);
  EXPECT_EQ(State().ScrollPos, 0) << "the game at the menu stays as it was";
}

// Esc ends a replay at its next frame, also while it is paused or waits under
// its level-end message or in its GAME OVER, which then end at once: the
// clock does not move on from Esc to the menu.
TEST_F(WindowReplaysTest, EscEndsAReplayAtOnceWhereverItIs) {
  enum class Moment { kBetweenFrames, kPaused, kUnderTheLevelEndMessage, kInTheGameOverWait };
  const struct {
    const char* what;
    Moment moment;
  } cases[] = {
      {"between frames", Moment::kBetweenFrames},
      {"paused", Moment::kPaused},
      {"under the level-end message", Moment::kUnderTheLevelEndMessage},
      {"in the GAME OVER wait", Moment::kInTheGameOverWait},
  };
  clock_.HoldWaits();
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    OpenOverTheRecordedGame();
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    std::optional<double> clock_at_esc;
    const auto press_esc = [&] {
      if (!clock_at_esc) clock_at_esc = clock_.MonotonicSeconds();
      Press(Qt::Key_Escape);
    };
    bool stuck = false;
    QTimer unstick;
    unstick.setSingleShot(true);
    unstick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&unstick, &QTimer::timeout, [&] {
      stuck = true;
      clock_.Advance(kLongerThanAnyWait);
    });
    // The replay's waits, under its message or in its GAME OVER: Esc in the
    // one the case is about; every other passes.
    clock_.OnWait([&](double seconds) {
      const GameState* watched = Viewer().Watched();
      const bool game_over = watched != nullptr && watched->Lives == 0;
      if ((entry.moment == Moment::kUnderTheLevelEndMessage && !game_over) ||
          (entry.moment == Moment::kInTheGameOverWait && game_over)) {
        press_esc();
        unstick.start(kStuckWaitMs);
      } else {
        clock_.Advance(seconds);
      }
    });
    QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
    Press(Qt::Key_F);
    Frames(20);
    if (entry.moment == Moment::kPaused) Press(Qt::Key_P);
    if (entry.moment == Moment::kPaused || entry.moment == Moment::kBetweenFrames) press_esc();
    FramesToTheReplaysEnd();
    ASSERT_TRUE(clock_at_esc.has_value());
    EXPECT_FALSE(stuck) << "the wait went on after Esc";
    EXPECT_EQ(clock_.MonotonicSeconds(), *clock_at_esc) << "time passed between Esc and the menu";
    EXPECT_TRUE(answerer.Seen().empty());
    ExpectBackAtTheMenu();
    EXPECT_EQ(State().ScrollPos, 0) << "the frame timer ran a game after the replay";
  }
}

TEST_F(WindowReplaysTest, ReplaysThatCannotBePlayedAreRefusedWithAWarningBox) {
  std::vector<std::uint8_t> damaged = EncodeReplay(Recorded());
  damaged[damaged.size() / 2] ^= 1;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::int32_t ranked;
    QString reason;
  } cases[] = {
      {"damaged", damaged, Recorded().score, "is damaged (its checksum does not match)."},
      {"cut short",
       {damaged.begin(), damaged.begin() + 100},
       Recorded().score,
       "is damaged (its checksum does not match)."},
      {"of another game", EncodeReplay(Recorded()), Recorded().score + 1,
       QString("is of another game (%1 points, where the ranking shows %2).")
           .arg(Recorded().score)
           .arg(Recorded().score + 1)},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    OpenOver(RankingWithBest(entry.ranked), entry.bytes);
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
    ASSERT_EQ(answerer.Seen().size(), 1U);
    EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(
        answerer.Seen()[0].text,
        QString::fromStdString("The replay \"" + ReplayPath(0).string() + "\" cannot be played: it ") + entry.reason);
    ExpectBackAtTheMenu();
  }
}

TEST_F(WindowReplaysTest, RPlaysTheBestAtTheMenuOnly) {
  OpenOver(kLowTable);
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  Press(Qt::Key_R);
  EXPECT_FALSE(Viewer().Watching()) << "no replay to play";
  EXPECT_TRUE(answerer.Seen().empty());

  OpenOverTheRecordedGame();
  ClickPlay();
  Press(Qt::Key_R);
  EXPECT_FALSE(Viewer().Watching()) << "R in play";

  OpenOverTheRecordedGame();
  Press(Qt::Key_R);
  EXPECT_TRUE(Viewer().Watching());
  EXPECT_FALSE(Parts().picMain.isVisible());
}

// --replay: the program ends with the replay, and the menu never shows.
TEST_F(WindowReplaysTest, AReplayWatchedFromTheCommandLineEndsTheProgram) {
  OpenOver(kLowTable);
  bool told_strayed = false;
  Parts().replays.OnStrayedBeforeEnd([&told_strayed](std::string_view) { told_strayed = true; });
  window_->WatchReplayAndEnd(Recorded());
  EXPECT_TRUE(Viewer().Watching());
  EXPECT_FALSE(Parts().picMain.isVisible());
  Frames(10);
  Press(Qt::Key_Escape);
  FramesToTheReplaysEnd();
  EXPECT_EQ(end_program_calls_, 1);
  EXPECT_FALSE(Parts().picMain.isVisible());
  EXPECT_FALSE(told_strayed) << "ended by the player";
}

// --replay of a replay that comes to another end than it recorded: the
// program is told why as soon as it is over, before the box that says the
// same, and ends after the box.
TEST_F(WindowReplaysTest, AReplayFromTheCommandLineThatStraysTellsWhyBeforeItsBox) {
  OpenOver(kLowTable);
  Replay strayed = Recorded();
  strayed.final_state ^= 1;
  strayed.program_version = "0.9.0";
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  std::vector<std::string> told;
  std::size_t boxes_when_told = 0;
  Parts().replays.OnStrayedBeforeEnd([&](std::string_view why) {
    told.emplace_back(why);
    boxes_when_told = answerer.Seen().size();
  });
  window_->WatchReplayAndEnd(strayed);
  Press(Qt::Key_F);
  FramesToTheReplaysEnd();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(told[0], StrayReason("0.9.0", kVersion));
  EXPECT_EQ(boxes_when_told, 0U) << "told after the box";
  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].text.toStdString(), "The replay did not come to the end it recorded: " + told[0] + ".");
  EXPECT_EQ(end_program_calls_, 1);
}

// A pad watches the replays as the keyboard does: its north button plays the
// best at the menu, the south button held plays fast, the east button or Back
// ends one.
class PadReplaysTest : public WindowReplaysTest {
 protected:
  void TearDown() override { pad_.reset(); }

  // A fresh window over the ranking, as OpenOver makes it, with a pad plugged in.
  void OpenWithAPadOver(const HiScoreTable& table, const std::vector<std::uint8_t>& best_replay = {}) {
    // The pad goes before the window takes SDL with it.
    pad_.reset();
    OpenOver(table, best_replay);
    // The window starts SDL's game controllers once it is on screen.
    ASSERT_TRUE(QTest::qWaitFor([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }));
    pad_ = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad_->Plugged()) << SDL_GetError();
    Parts().pads.Poll();
    ASSERT_EQ(Parts().pads.Connected(), 1U);
  }

  void OpenWithAPadOverTheRecordedGame() {
    OpenWithAPadOver(RankingWithBest(Recorded().score), EncodeReplay(Recorded()));
  }

  void Hold(SDL_GameControllerButton button, bool held) { pad_->Button(button, held); }

  // Pressed and let go on the pad, one reading of the pads each.
  void Tap(SDL_GameControllerButton button) {
    Hold(button, true);
    Parts().pads.Poll();
    Hold(button, false);
    Parts().pads.Poll();
  }

  // Whatever a press queued has run.
  static void RunQueued() { QCoreApplication::sendPostedEvents(); }

  std::unique_ptr<VirtualPad> pad_;
};

TEST_F(PadReplaysTest, NorthPlaysTheBestAtTheMenuOnly) {
  OpenWithAPadOver(kLowTable);
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  Tap(SDL_CONTROLLER_BUTTON_Y);
  RunQueued();
  EXPECT_FALSE(Viewer().Watching()) << "no replay to play";
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_TRUE(Parts().picMain.isVisible());

  OpenWithAPadOverTheRecordedGame();
  ClickPlay();
  Tap(SDL_CONTROLLER_BUTTON_Y);
  RunQueued();
  EXPECT_FALSE(Viewer().Watching()) << "north in play";
  EXPECT_TRUE(Parts().Timer1.isActive());
  EXPECT_FALSE(Parts().pause.Paused());

  OpenWithAPadOverTheRecordedGame();
  Tap(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer().Watching(); })) << "north at the menu";
  EXPECT_FALSE(Parts().picMain.isVisible());
  EXPECT_TRUE(answerer.Seen().empty());
}

// A best replay that cannot be played says why in a box, as R does.
TEST_F(PadReplaysTest, NorthOnABestThatCannotBePlayedSaysWhy) {
  std::vector<std::uint8_t> damaged = EncodeReplay(Recorded());
  damaged[damaged.size() / 2] ^= 1;
  OpenWithAPadOver(RankingWithBest(Recorded().score), damaged);
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  Tap(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.Seen().empty(); })) << "a box saying why";
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(answerer.Seen()[0].text.contains("is damaged"));
  ExpectBackAtTheMenu();
}

// The south button and F each make the replay fast while held: letting go of
// one leaves the other's.
TEST_F(PadReplaysTest, SouthHeldPlaysFourTicksAFrameBesideF) {
  OpenWithAPadOverTheRecordedGame();
  QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
  ASSERT_TRUE(Viewer().Watching());
  EXPECT_EQ(ScrolledInTenFrames(), 40);
  Hold(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(ScrolledInTenFrames(), 160);
  EXPECT_TRUE(Viewer().Fast());
  Hold(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(ScrolledInTenFrames(), 40);
  EXPECT_FALSE(Viewer().Fast());

  Hold(SDL_CONTROLLER_BUTTON_A, true);
  Press(Qt::Key_F);
  Hold(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(ScrolledInTenFrames(), 160) << "the pad letting go let go of F";
  Hold(SDL_CONTROLLER_BUTTON_A, true);
  Release(Qt::Key_F);
  EXPECT_EQ(ScrolledInTenFrames(), 160) << "F letting go let go of the pad";
  Hold(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(ScrolledInTenFrames(), 40);
}

// The east button and Back end a replay at once wherever it is: between
// frames, paused, or waiting under its level-end message or in its GAME OVER,
// which then end within the same frame. Back asks nothing on the way.
TEST_F(PadReplaysTest, EastOrBackEndsAReplayWhereverItIs) {
  // A replay that says so in a box when it plays to its end: ended by the
  // press, it never gets there.
  Replay says_so_at_its_end = Recorded();
  says_so_at_its_end.final_state ^= 1;
  constexpr int kFramesBeforePress = 20;
  enum class Moment { kBetweenFrames, kPaused, kUnderTheLevelEndMessage, kInTheGameOverWait };
  const struct {
    const char* what;
    Moment moment;
  } moments[] = {
      {"between frames", Moment::kBetweenFrames},
      {"paused", Moment::kPaused},
      {"under the level-end message", Moment::kUnderTheLevelEndMessage},
      {"in the GAME OVER wait", Moment::kInTheGameOverWait},
  };
  const struct {
    const char* what;
    SDL_GameControllerButton button;
  } buttons[] = {{"east", SDL_CONTROLLER_BUTTON_B}, {"Back", SDL_CONTROLLER_BUTTON_BACK}};
  clock_.HoldWaits();
  for (const auto& button : buttons) {
    for (const auto& moment : moments) {
      SCOPED_TRACE(std::string(button.what) + " " + moment.what);
      OpenWithAPadOver(RankingWithBest(says_so_at_its_end.score), EncodeReplay(says_so_at_its_end));
      ModalBoxAnswerer answerer(QMessageBox::Ok);
      bool pressed = false;
      const auto press = [&] {
        pressed = true;
        Hold(button.button, true);
      };
      // The replay's waits, under its message or in its GAME OVER: the press
      // in the one the case is about, where the pads are read beside the
      // wait; every other wait passes. A wait the press did not end is ended
      // after a long while, and fails the test.
      bool stuck = false;
      QTimer unstick;
      unstick.setSingleShot(true);
      QObject::connect(&unstick, &QTimer::timeout, [&] {
        stuck = true;
        clock_.Advance(kLongerThanAnyWait);
      });
      clock_.OnWait([&](double seconds) {
        const GameState* watched = Viewer().Watched();
        const bool game_over = watched != nullptr && watched->Lives == 0;
        if (!pressed && ((moment.moment == Moment::kUnderTheLevelEndMessage && !game_over) ||
                         (moment.moment == Moment::kInTheGameOverWait && game_over))) {
          press();
          unstick.start(kStuckWaitMs);
        } else {
          clock_.Advance(seconds);
        }
      });
      QTest::mouseClick(ScoreLabel(0), Qt::LeftButton);
      ASSERT_TRUE(Viewer().Watching());
      Press(Qt::Key_F);
      int frames_after_press = 0;
      for (int frame = 0; frame < kMaxFrames && Viewer().Watching(); ++frame) {
        if (frame == kFramesBeforePress && moment.moment == Moment::kPaused) {
          Tap(SDL_CONTROLLER_BUTTON_START);
          ASSERT_TRUE(Parts().pause.Paused());
        }
        if (frame == kFramesBeforePress &&
            (moment.moment == Moment::kPaused || moment.moment == Moment::kBetweenFrames)) {
          press();
          Parts().pads.Poll();
        }
        const bool after_press = pressed;
        window_->Timer1_Timer();
        if (after_press) ++frames_after_press;
      }
      Hold(button.button, false);
      ASSERT_TRUE(pressed);
      EXPECT_FALSE(stuck) << "the wait went on after the press";
      EXPECT_LE(frames_after_press, 1) << "the replay went on after the press";
      RunQueued();
      EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen().front().text.toStdString();
      EXPECT_EQ(end_program_calls_, 0);
      ExpectBackAtTheMenu();
      EXPECT_EQ(State().ScrollPos, 0) << "the frame timer ran a game after the replay";
    }
  }
}

// In play the replays' buttons are the game's: north does nothing, the south
// button fires without making anything fast, east bombs, Back asks nothing;
// the game runs on, and the pads are read by its ticks alone.
TEST_F(PadReplaysTest, InPlayThePadsReplayButtonsLeaveTheGameAsItWas) {
  OpenWithAPadOverTheRecordedGame();
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  // A replay watched first, so that a game played after one is seen to be read as ever.
  Parts().replays.KeyPressed(WindowKey::kWatchBest);
  ASSERT_TRUE(Viewer().Watching());
  Frames(1);
  EXPECT_TRUE(Parts().pads.PollingIdle()) << "the pads are not read through the replay's waits";
  Tap(SDL_CONTROLLER_BUTTON_B);
  FramesToTheReplaysEnd();
  ClickPlay();
  Frames(1);
  EXPECT_FALSE(Parts().pads.PollingIdle()) << "the pads are read beside the ticks of a game played";

  for (const SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    Tap(button);
    RunQueued();
    EXPECT_FALSE(Viewer().Watching());
    EXPECT_TRUE(Parts().Timer1.isActive());
    EXPECT_FALSE(Parts().picMain.isVisible());
  }
  Hold(SDL_CONTROLLER_BUTTON_A, true);
  const std::int16_t before = State().ScrollPos;
  Frames(10);
  EXPECT_EQ(State().ScrollPos - before, 40);
  EXPECT_EQ(State().FireHeld, kTrue);
  Hold(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(end_program_calls_, 0);
}

// --replay: the east button ends the replay, and with it the program, as Esc does.
TEST_F(PadReplaysTest, EastEndsAReplayWatchedFromTheCommandLineAndTheProgram) {
  OpenWithAPadOver(kLowTable);
  window_->WatchReplayAndEnd(Recorded());
  Frames(10);
  Tap(SDL_CONTROLLER_BUTTON_B);
  Frames(1);
  EXPECT_FALSE(Viewer().Watching());
  EXPECT_EQ(end_program_calls_, 1);
  EXPECT_FALSE(Parts().picMain.isVisible());
}

}  // namespace tarvolix
