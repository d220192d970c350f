/*
 * Checks that ReplayPlayback hands back a Replay's seeds and per-tick held controls in the order
 * they were recorded. TookExactlyAll turns true only once every seed and tick has been taken, and
 * stays false after anything more is asked for. Seeds are compared as bit patterns, so a negative
 * zero must come back with its sign.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "replay/replay_playback.h"

namespace tarvolix {

namespace {

Replay TwoSeedsSixTicks() {
  Replay replay;
  replay.seeds = {std::bit_cast<std::uint64_t>(36000.5), std::bit_cast<std::uint64_t>(-0.0)};
  // Each run is held bits and a count, so these expand to 3, 3, 0, 63, 63, 63: six ticks, matching
  // ticks.
  replay.runs = {{3, 2}, {0, 1}, {63, 3}};
  replay.ticks = 6;
  return replay;
}

}  // namespace

TEST(ReplayPlaybackTest, HandsTheInputsBackInTheOrderTheyWereTaken) {
  const Replay replay = TwoSeedsSixTicks();
  ReplayPlayback playback(replay);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(playback.NextSeed()), replay.seeds[0]);
  std::vector<HeldBits> ticks;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(playback.TookExactlyAll());
    ticks.push_back(playback.NextTick());
  }
  EXPECT_EQ(ticks, (std::vector<HeldBits>{3, 3, 0, 63, 63, 63}));
  EXPECT_FALSE(playback.TookExactlyAll()) << "a seed is left";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(playback.NextSeed()), replay.seeds[1]);
  EXPECT_TRUE(playback.TookExactlyAll());
}

TEST(ReplayPlaybackTest, AskingForMoreThanWasRecordedGivesNothingAndIsRemembered) {
  const Replay replay = TwoSeedsSixTicks();
  for (const bool extra_seed : {false, true}) {
    SCOPED_TRACE(extra_seed ? "one seed too many" : "one tick too many");
    ReplayPlayback playback(replay);
    playback.NextSeed();
    playback.NextSeed();
    for (int i = 0; i < 6; ++i) playback.NextTick();
    if (extra_seed) {
      EXPECT_EQ(playback.NextSeed(), 0.0);
    } else {
      EXPECT_EQ(playback.NextTick(), 0);
    }
    EXPECT_FALSE(playback.TookExactlyAll());
  }
}

}  // namespace tarvolix
