#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "play/held_keys.h"
#include "play/sprite.h"
#include "play/state_digest.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "replay/replayed_game.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::ScriptedHost;
using testing::TestTypeface;

constexpr double kTickSeconds = 0.02;
constexpr int kTicksPerCheck = 5;
constexpr HeldBits kRightUpFire = 2 | 4 | 16;
constexpr HeldBits kDownFireBomb = 8 | 16 | 32;

std::uint64_t CanvasDigest(const Canvas& canvas) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const std::uint32_t* pixels = canvas.Bits();
  for (int i = 0; i < Canvas::ScaleWidth * Canvas::ScaleHeight; ++i) hash = (hash ^ pixels[i]) * 0x100000001B3ULL;
  return hash;
}

// A game in a run of its own: canvas, clock and game, as the window has them.
// The game is one that records (the window records every game played) or
// one that plays a replay again.
template <typename PlayedGame>
struct GameRun {
  template <typename... Recorded>
  GameRun(const PixelImage& sheet, double clock, const Recorded&... recorded) : game(recorded..., canvas, sheet, host) {
    host.clock = clock;
  }
  Canvas canvas{TestTypeface()};
  ScriptedHost host;
  PlayedGame game;
  GameState& s = game.State();
};

using PlayedRun = GameRun<RecordedGame>;
using WatchedRun = GameRun<ReplayedGame>;

// What a game showed: its canvas after every fifth tick.
struct Seen {
  std::vector<std::uint64_t> canvases;
};

// Plays to GAME OVER, the keys held as the player chooses each tick, the clock running on.
template <typename PlayedGame>
Seen PlayToTheEnd(GameRun<PlayedGame>& run, const std::function<HeldBits(const GameState&)>& player) {
  Seen seen;
  run.game.Initialize();
  for (int tick = 1; run.s.GameEnded == 0; ++tick) {
    HoldBits(run.s, player(run.s));
    run.game.MainProg();
    run.host.SetClock(run.host.clock + kTickSeconds);
    if (tick % kTicksPerCheck == 0) seen.canvases.push_back(CanvasDigest(run.canvas));
  }
  return seen;
}

// The recorded game played back from a fresh run, every key of the window
// held meanwhile: what it showed.
Seen PlayBack(WatchedRun& run) {
  return PlayToTheEnd(run, [](const GameState&) { return kHeldBitsMask; });
}

Replay Finished(const RecordedGame& game) { return FinishedReplay(game.Recorder(), game.State(), "", 0); }

class ReplayedGameTest : public ::testing::Test {
 protected:
  PixelImage sheet = LoadSpriteSheet();
};

// The first level flown to its base high up on the right, shooting; then a dive.
HeldBits ToTheBaseThenDown(const GameState& s) { return s.Level == 0 ? kRightUpFire : kDownFireBomb; }

TEST_F(ReplayedGameTest, APlaybackShowsTheSameFramesAcrossALevelEndAndEndsInTheSameState) {
  PlayedRun played(sheet, 36000.0);
  const Seen recorded = PlayToTheEnd(played, ToTheBaseThenDown);
  ASSERT_GE(played.s.Level, 1) << "the game reached no base: choose another clock";
  const Replay replay = Finished(played.game);
  EXPECT_EQ(replay.seeds.size(), static_cast<std::size_t>(played.s.Level) + 1);

  WatchedRun watched(sheet, 1000.0, replay);
  const Seen shown = PlayBack(watched);
  EXPECT_EQ(shown.canvases, recorded.canvases);
  EXPECT_TRUE(watched.game.TookExactlyAll());
  EXPECT_EQ(StateDigest(watched.s), replay.final_state);
  EXPECT_EQ(watched.s.Score, played.s.Score);
  EXPECT_EQ(watched.host.messages, played.host.messages) << "the same level-end messages";
}

// A later game of a run starts from what the one before left: a shot or bomb
// in flight, stars half way to their next scattering, the smaller status font.
TEST_F(ReplayedGameTest, ALaterGameOfARunPlaysBackFromAFreshRun) {
  PlayedRun played(sheet, 50000.0);
  PlayToTheEnd(played, [](const GameState&) { return kDownFireBomb; });
  const GameCarryOver left = played.game.game().CarriedOver();
  EXPECT_TRUE(left.after_game_over);
  EXPECT_NE(left.star_period, 0);
  const Seen recorded =
      PlayToTheEnd(played, [](const GameState& s) { return s.ScrollPos < 600 ? kRightUpFire : kDownFireBomb; });
  const Replay replay = Finished(played.game);
  EXPECT_EQ(replay.start, left);

  WatchedRun watched(sheet, 50000.0, replay);
  EXPECT_EQ(PlayBack(watched).canvases, recorded.canvases);
  EXPECT_EQ(StateDigest(watched.s), replay.final_state);
}

}  // namespace
}  // namespace tarvolix
