#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_recorder.h"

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

// A game whose file would pass the largest replay file is no replay: the
// recording stops being whole at the last tick that still fits, and that
// file, with the longest version text, is read back.
TEST(ReplayRecorderTest, AGameOutgrowingTheLargestFileStopsBeingWholeWhereItsFileIsFull) {
  ReplayRecorder recorder;
  recorder.Begin(GameCarryOver{});
  recorder.NoteSeed(36000.5);
  // The controls changing in every tick: a byte each.
  std::uint32_t whole_ticks = 0;
  for (std::uint32_t tick = 0; recorder.Whole(); ++tick) {
    ASSERT_LT(tick, kMaxReplayFileBytes) << "still whole past the largest file";
    recorder.NoteTick(static_cast<HeldBits>(tick % 2));
    recorder.MakeRoom();
    if (recorder.Whole()) whole_ticks = tick + 1;
  }
  Replay replay = recorder.Recording();
  EXPECT_EQ(replay.ticks, whole_ticks) << "nothing recorded after the tick that did not fit";
  replay.program_version = std::string(kMaxVersionTextBytes, '9');
  const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
  EXPECT_EQ(bytes.size(), kMaxReplayFileBytes);
  const DecodedReplay read = DecodeReplay(bytes);
  ASSERT_TRUE(read.replay) << read.reason;
  EXPECT_EQ(read.replay->ticks, whole_ticks);
}

}  // namespace tarvolix
