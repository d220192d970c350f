#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "held_keys.h"
#include "play_test_support.h"
#include "replay_playback.h"
#include "replay_recorder.h"
#include "sprite.h"
#include "state_digest.h"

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
struct GameRun {
  explicit GameRun(const PixelImage& sheet, double clock) : game(canvas, sheet, host) { host.clock = clock; }
  Canvas canvas{TestTypeface()};
  ScriptedHost host;
  Game game;
  GameState& s = game.State();
};

// What a game showed: its canvas after every fifth tick.
struct Seen {
  std::vector<std::uint64_t> canvases;
};

// Plays to GAME OVER, the keys held as the player chooses each tick, the clock running on.
Seen PlayToTheEnd(GameRun& run, const std::function<HeldBits(const GameState&)>& player) {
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

// The recorded game played back from a fresh run on another clock, every key
// of the window held meanwhile: what it showed.
Seen PlayBack(ReplayPlayback& playback, GameRun& run) {
  run.game.PlayBack(&playback);
  return PlayToTheEnd(run, [](const GameState&) { return kHeldBitsMask; });
}

Replay Finished(const ReplayRecorder& recorder, const GameState& s) {
  Replay replay = recorder.Recording();
  replay.score = s.Score;
  replay.level = s.Level;
  replay.final_state = StateDigest(s);
  return replay;
}

class ReplayedGameTest : public ::testing::Test {
 protected:
  PixelImage sheet = LoadSpriteSheet();
  ReplayRecorder recorder;
};

// The first level flown to its base high up on the right, shooting; then a dive.
HeldBits ToTheBaseThenDown(const GameState& s) { return s.Level == 0 ? kRightUpFire : kDownFireBomb; }

TEST_F(ReplayedGameTest, APlaybackShowsTheSameFramesAcrossALevelEndAndEndsInTheSameState) {
  GameRun played(sheet, 36000.0);
  played.game.RecordInto(&recorder);
  const Seen recorded = PlayToTheEnd(played, ToTheBaseThenDown);
  ASSERT_GE(played.s.Level, 1) << "the game reached no base: choose another clock";
  const Replay replay = Finished(recorder, played.s);
  EXPECT_EQ(replay.seeds.size(), static_cast<std::size_t>(played.s.Level) + 1);

  GameRun watched(sheet, 1000.0);
  ReplayPlayback playback(replay);
  const Seen shown = PlayBack(playback, watched);
  EXPECT_EQ(shown.canvases, recorded.canvases);
  EXPECT_TRUE(playback.TookExactlyAll());
  EXPECT_EQ(StateDigest(watched.s), replay.final_state);
  EXPECT_EQ(watched.s.Score, played.s.Score);
  EXPECT_EQ(watched.host.messages, played.host.messages) << "the same level-end messages";
}

// A later game of a run starts from what the one before left: a shot or bomb
// in flight, stars half way to their next scattering, the smaller status font.
TEST_F(ReplayedGameTest, ALaterGameOfARunPlaysBackFromAFreshRun) {
  GameRun played(sheet, 50000.0);
  PlayToTheEnd(played, [](const GameState&) { return kDownFireBomb; });
  played.game.RecordInto(&recorder);
  const GameCarryOver left = played.game.CarriedOver();
  EXPECT_TRUE(left.after_game_over);
  EXPECT_NE(left.star_period, 0);
  const Seen recorded =
      PlayToTheEnd(played, [](const GameState& s) { return s.ScrollPos < 600 ? kRightUpFire : kDownFireBomb; });
  const Replay replay = Finished(recorder, played.s);
  EXPECT_EQ(replay.start, left);

  GameRun watched(sheet, 50000.0);
  ReplayPlayback playback(replay);
  EXPECT_EQ(PlayBack(playback, watched).canvases, recorded.canvases);
  EXPECT_EQ(StateDigest(watched.s), replay.final_state);
}

}  // namespace
}  // namespace tarvolix
