#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "replay_recorder.h"

namespace tarvolix {

namespace {

GameCarryOver SomeStart() {
  GameCarryOver start;
  start.shot_active = true;
  start.shot_x = 300;
  start.star_clock = 42.5F;
  start.star_period = 100;
  start.star_x[100] = 639;
  return start;
}

}  // namespace

TEST(ReplayRecorderTest, KeepsTheSameControlsInARowAsOneRunAndTheSeedsBitForBit) {
  ReplayRecorder recorder;
  recorder.Begin(SomeStart());
  const double seeds[] = {36000.25, -0.0, 0.1 + 0.2};
  recorder.NoteSeed(seeds[0]);
  for (const HeldBits held : {0, 0, 0, 5, 5, 0, 63}) recorder.NoteTick(held);
  recorder.NoteSeed(seeds[1]);
  recorder.NoteSeed(seeds[2]);
  recorder.NoteTick(63);

  const Replay& replay = recorder.Recording();
  EXPECT_TRUE(recorder.Whole());
  EXPECT_EQ(replay.start, SomeStart());
  EXPECT_EQ(replay.ticks, 8U);
  EXPECT_EQ(replay.runs, (std::vector<HeldRun>{{0, 3}, {5, 2}, {0, 1}, {63, 2}}));
  ASSERT_EQ(replay.seeds.size(), 3U);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(replay.seeds[i], std::bit_cast<std::uint64_t>(seeds[i]));
}

TEST(ReplayRecorderTest, ANewGameForgetsTheLastOne) {
  ReplayRecorder recorder;
  recorder.Begin(SomeStart());
  recorder.NoteSeed(1);
  recorder.NoteTick(1);
  recorder.Begin(GameCarryOver{});
  recorder.NoteTick(1);
  EXPECT_EQ(recorder.Recording().start, GameCarryOver{});
  EXPECT_TRUE(recorder.Recording().seeds.empty());
  EXPECT_EQ(recorder.Recording().runs, (std::vector<HeldRun>{{1, 1}}));
  EXPECT_EQ(recorder.Recording().ticks, 1U);
}

// A tick never grows the room: past the reserve a recording is only whole
// when room was made between the ticks.
TEST(ReplayRecorderTest, AGameLongerThanTheReserveStaysWholeOnlyWithRoomMadeBetweenTicks) {
  for (const bool make_room : {false, true}) {
    SCOPED_TRACE(make_room ? "room made between ticks" : "no room made");
    ReplayRecorder recorder;
    recorder.Begin(GameCarryOver{});
    const std::size_t ticks = ReplayRecorder::kReservedRuns + 10;
    for (std::size_t tick = 0; tick < ticks; ++tick) {
      recorder.NoteTick(static_cast<HeldBits>(tick % 2));
      if (make_room) recorder.MakeRoom();
    }
    EXPECT_EQ(recorder.Whole(), make_room);
    EXPECT_EQ(recorder.Recording().runs.size(), make_room ? ticks : ReplayRecorder::kReservedRuns);
  }
}

}  // namespace tarvolix
