#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/held_keys.h"
#include "play/sprite.h"
#include "play/typeface.h"
#include "replay/recorded_game.h"
#include "tests/support/scripted_host.h"

namespace tarvolix {

namespace {

using testing::ScriptedHost;

// The last scroll position before the base: the next tick's scroll step
// brings the map's last column onto the field's last one.
constexpr std::int16_t kLastStepBeforeTheBase = 9365;

// A recorded game on a scripted host, the ground levelled with no targets.
class RecordedGameTest : public ::testing::Test {
 protected:
  void StartOnFlatGround() {
    game.Initialize();
    for (MapColumn& column : s.Tables.LevelMap) column = {0, 0, 0};
  }

  std::unique_ptr<Typeface> typeface = Typeface::Load(TARVOLIX_TEST_FONT_FILE);
  Canvas canvas{*typeface};
  PixelImage sheet = LoadSpriteSheet();
  ScriptedHost host;
  RecordedGame game{canvas, sheet, host};
  GameState& s = game.State();
  const Replay& recording = game.Recorder().Recording();
};

TEST_F(RecordedGameTest, NotesTheSeedOfTheGameStartAndOfALevelEndInsideTheTickThatReachesTheBase) {
  host.clock = 36000.25;
  StartOnFlatGround();
  ASSERT_EQ(recording.seeds, std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(36000.25)});

  host.clock = 40000.5;
  s.ScrollPos = kLastStepBeforeTheBase;
  game.MainProg();
  ASSERT_EQ(s.Level, 1) << "the tick reached no base";
  EXPECT_EQ(host.messages.size(), 1U);
  EXPECT_EQ(recording.seeds, (std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(36000.25),
                                                         std::bit_cast<std::uint64_t>(40000.5)}));
  EXPECT_EQ(recording.ticks, 1U);
  EXPECT_TRUE(game.Recorder().Whole());
}

TEST_F(RecordedGameTest, NotesTheHeldControlsEachTickAsTheCallerSetThemBeforeIt) {
  StartOnFlatGround();
  for (const HeldBits held : {0, 5, 5, 63}) {
    HoldBits(s, held);
    game.MainProg();
  }
  EXPECT_EQ(recording.runs, (std::vector<HeldRun>{{0, 1}, {5, 2}, {63, 1}}));
  EXPECT_EQ(recording.ticks, 4U);
  EXPECT_EQ(recording.seeds.size(), 1U) << "no level end, only the game's start";
  EXPECT_TRUE(game.Recorder().Whole());
}

// The next game's recording starts from what the game before left, and
// forgets what that game noted.
TEST_F(RecordedGameTest, ANewGameBeginsANewRecordingFromWhatTheLastOneLeft) {
  StartOnFlatGround();
  HoldBits(s, 16);
  game.MainProg();
  game.MainProg();
  const GameCarryOver left = game.game().CarriedOver();
  EXPECT_TRUE(left.shot_active) << "a shot in flight to carry over";
  host.clock = 50000;
  StartOnFlatGround();
  EXPECT_EQ(recording.start, left);
  EXPECT_EQ(recording.ticks, 0U);
  EXPECT_TRUE(recording.runs.empty());
  EXPECT_EQ(recording.seeds, std::vector<std::uint64_t>{std::bit_cast<std::uint64_t>(50000.0)});
}

}  // namespace

}  // namespace tarvolix
