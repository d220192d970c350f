/*
 * Checks the replay file codec. EncodeReplay turns a Replay into bytes, DecodeReplay reads them
 * back or refuses them with a reason, and LoadReplayFile does the same through a file store,
 * naming the quoted path in its reason. Sample builds one replay that uses every held value and
 * each run-length encoding limit. The helpers read and patch little-endian fields at fixed
 * offsets, and Resealed recomputes the trailing CRC-32 so a patched file passes the checksum and
 * reaches the later checks. The on-disk tests write into a temporary folder and resize files to
 * reach the size limit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "files/posix_file_store.h"
#include "replay/crc32.h"
#include "replay/replay_file.h"
#include "tests/files/failing_file_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

namespace tarvolix {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the layout puts its fields for a version text of five bytes.
constexpr std::size_t kScoreAt = 16;
// The score follows 8 bytes of magic number, 2 of format version, 1 length byte and the 5-byte
// version text: 8 + 2 + 1 + 5 = 16; the level follows the 4-byte score.
constexpr std::size_t kLevelAt = 20;
// 20 + 2 for the level.
constexpr std::size_t kDateAt = 22;
// 22 + 8 for the date.
constexpr std::size_t kTicksAt = 30;
// 30 + 4 for the ticks; the carried-over flags take one byte here.
constexpr std::size_t kCarryBitsAt = 34;
// 35 + five two-byte values after the flag byte = 45.
constexpr std::size_t kStarClockAt = 45;
// 45 + 4 for the float clock + 2 for the period = 51.
constexpr std::size_t kStarXAt = 51;
// 51 + two arrays of 101 two-byte coordinates, x then y: 51 + 404 = 455.
constexpr std::size_t kSeedCountAt = 455;
// Follows the 4-byte seed count.
constexpr std::size_t kFirstSeedAt = 459;

// The runs of the same controls over the ticks given: one, or several where memory holds it in more.
void AddRun(Replay& replay, HeldBits held, std::uint32_t ticks) {
  // Splits a length above kLongestHeldRun into full runs of that length plus a remainder; a length
  // at or below it gives a single run.
  for (; ticks > kLongestHeldRun; ticks -= kLongestHeldRun) replay.runs.push_back({held, kLongestHeldRun});
  replay.runs.push_back({held, ticks});
}

// All values are in range, and most are away from zero, so a field lost in the round trip does not
// come back equal by chance.
Replay Sample() {
  Replay replay;
  replay.program_version = "1.0.0";
  replay.score = -123456;
  replay.level = 2;
  replay.date = 1'790'000'000;
  replay.start.shot_active = true;
  replay.start.after_game_over = true;
  replay.start.shot_x = 600;
  replay.start.shot_y = 481;
  replay.start.bomb_x = 632;
  replay.start.bomb_y = 446;
  replay.start.bomb_ticks = 3;
  replay.start.star_clock = 49.5F;
  replay.start.star_period = 100;
  // Star x runs from 0 to 600 in steps of 6 and y runs from 479 down to 379, inside the sky that
  // the range tests check.
  for (int i = 0; i < kStarCount; ++i) {
    replay.start.star_x[i] = static_cast<std::int16_t>(i * 6);
    replay.start.star_y[i] = static_cast<std::int16_t>(479 - i);
  }
  // Three seeds for level 2: the seed count must be the level plus one, as level 0 with a single
  // seed also shows in the largest-file test.
  replay.seeds = {std::bit_cast<std::uint64_t>(36000.25), std::bit_cast<std::uint64_t>(86399.999),
                  std::bit_cast<std::uint64_t>(0.0)};
  // Every held value, and lengths on both sides of each encoding's limits.
  for (const std::uint32_t ticks : {1U, 2U, 3U, 4U, 127U, 128U, 16384U, 0xFFFFFFFFU - 20000U}) {
    // The held value is ticks % 64, which gives runs such as 127 ticks of 63 and 128 ticks of 0;
    // AddRun splits the last length.
    AddRun(replay, static_cast<HeldBits>(ticks % 64), ticks);
  }
  // One tick of each of the 64 held values, each of which fits in one byte.
  for (HeldBits held = 0; held < 64; ++held) replay.runs.push_back({held, 1});
  // The decoder requires this total to equal the sum of the runs. It stays below 2^32 because the
  // other lengths add up to 16 713, less than the 20 000 left below the maximum.
  for (const HeldRun& run : replay.runs) replay.ticks += run.ticks;
  replay.final_state = 0x0123456789ABCDEFULL;
  return replay;
}

template <typename T>
T LittleAt(const Bytes& bytes, std::size_t at) {
  // Builds the value in the unsigned type, shifting byte i by 8 * i, so signed fields such as the
  // negative score come back from their two's-complement bytes.
  std::make_unsigned_t<T> value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::make_unsigned_t<T>>(bytes[at + i]) << (8 * i);
  return static_cast<T>(value);
}

template <typename T>
void PutLittle(Bytes& bytes, std::size_t at, T value) {
  // Shifting the unsigned bits keeps the sign of a negative value from spreading into the upper
  // bytes.
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A checksum that matches again, after a change that is to be found by the checks after it.
Bytes Resealed(Bytes bytes) {
  // The CRC-32 covers every byte but the last four and is stored there little-endian, as the
  // layout test checks.
  PutLittle(bytes, bytes.size() - 4, Crc32(std::span(bytes).first(bytes.size() - 4)));
  return bytes;
}

// The bytes of a replay with one value changed before it is written.
Bytes EncodedWith(const std::function<void(Replay&)>& change) {
  // Changing the Replay before encoding keeps the checksum consistent, so only the changed value
  // can cause a refusal.
  Replay replay = Sample();
  change(replay);
  return EncodeReplay(replay);
}

// The first byte of the runs: after the seeds and the run count.
std::size_t RunsAt(const Replay& replay) { return kFirstSeedAt + 8 * replay.seeds.size() + 4; }

}  // namespace

TEST(ReplayFileTest, AReplayComesBackFromItsBytesExactly) {
  // Encoding and then decoding must give a replay equal, field by field, to a freshly built
  // Sample.
  const DecodedReplay read = DecodeReplay(EncodeReplay(Sample()));
  ASSERT_TRUE(read.replay) << read.reason;
  EXPECT_EQ(*read.replay, Sample());
}

// The layout that the README and the manual page document, byte by byte.
TEST(ReplayFileTest, FieldsLieWhereTheLayoutSays) {
  const Replay replay = Sample();
  const Bytes bytes = EncodeReplay(replay);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TVREPLAY");
  EXPECT_EQ(LittleAt<std::uint16_t>(bytes, 8), 1);
  // The version text's length byte: 5 for 1.0.0.
  EXPECT_EQ(bytes[10], 5);
  EXPECT_EQ(std::string(bytes.begin() + 11, bytes.begin() + 16), "1.0.0");
  EXPECT_EQ(LittleAt<std::int32_t>(bytes, kScoreAt), replay.score);
  EXPECT_EQ(LittleAt<std::int16_t>(bytes, kLevelAt), replay.level);
  EXPECT_EQ(LittleAt<std::int64_t>(bytes, kDateAt), replay.date);
  EXPECT_EQ(LittleAt<std::uint32_t>(bytes, kTicksAt), replay.ticks);
  EXPECT_EQ(bytes[kCarryBitsAt], 1 | 4) << "shot in flight, no bomb, the font after a GAME OVER";
  EXPECT_EQ(LittleAt<std::int16_t>(bytes, kCarryBitsAt + 1), 600) << "the shot's x";
  EXPECT_EQ(LittleAt<std::uint32_t>(bytes, kStarClockAt), std::bit_cast<std::uint32_t>(49.5F));
  // star_x[100] is 100 * 6 = 600; the x array holds 101 entries, so star_y[0] follows at 2 * 101.
  EXPECT_EQ(LittleAt<std::int16_t>(bytes, kStarXAt + 2 * 100), 600);
  EXPECT_EQ(LittleAt<std::int16_t>(bytes, kStarXAt + 2 * 101), 479) << "the first star's y";
  EXPECT_EQ(LittleAt<std::uint32_t>(bytes, kSeedCountAt), 3U);
  EXPECT_EQ(LittleAt<std::uint64_t>(bytes, kFirstSeedAt), std::bit_cast<std::uint64_t>(36000.25));
  const std::size_t runs = RunsAt(replay);
  // The 4-byte run count lies just before the first run.
  EXPECT_EQ(LittleAt<std::uint32_t>(bytes, runs - 4), replay.runs.size());
  // Runs of 1 to 3 ticks in one byte; longer ones as 0 in the top bits and a LEB128 length.
  EXPECT_EQ(bytes[runs], 1 | 1 << 6);
  // The second run, 2 ticks of 2, sits at runs + 1; this is the third run, 3 ticks of 3.
  EXPECT_EQ(bytes[runs + 2], 3 | 3 << 6);
  // 4 ticks do not fit the two top bits, so the byte holds the held value 4 with top bits 0,
  // followed by LEB128 4.
  EXPECT_EQ((Bytes{bytes.begin() + runs + 3, bytes.begin() + runs + 5}), (Bytes{4, 4}));
  // 127 ticks of 63 still fit in one LEB128 byte.
  EXPECT_EQ((Bytes{bytes.begin() + runs + 5, bytes.begin() + runs + 7}), (Bytes{63, 127}));
  // 128 ticks of 0 need two LEB128 bytes: a low seven bits of 0 with the continuation bit set,
  // then 1.
  EXPECT_EQ((Bytes{bytes.begin() + runs + 7, bytes.begin() + runs + 10}), (Bytes{0, 0x80, 0x01}));
  // The final state takes the 8 bytes before the 4-byte checksum.
  EXPECT_EQ(LittleAt<std::uint64_t>(bytes, bytes.size() - 12), replay.final_state);
  EXPECT_EQ(LittleAt<std::uint32_t>(bytes, bytes.size() - 4), Crc32(std::span(bytes).first(bytes.size() - 4)));
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheirReason) {
  const Bytes good = EncodeReplay(Sample());
  // Flips one bit without resealing, so the checksum no longer matches.
  const auto flipped = [&](std::size_t at) {
    Bytes bytes = good;
    bytes[at] ^= 0x10;
    return bytes;
  };
  const auto runs = RunsAt(Sample());
  const struct {
    const char* what;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "is empty"},
      {"over 1 MiB", Bytes(kMaxReplayFileBytes + 1, 0), "is larger than 1 MiB, which no replay is"},
      {"another kind of file", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "is not a Tarvolix replay"},
      {"the ranking file", Bytes(40, 0xFF), "is not a Tarvolix replay"},
      {"cut within the magic number", Bytes(good.begin(), good.begin() + 5), "is damaged (it ends early)"},
      {"cut after the format version", Bytes(good.begin(), good.begin() + 10), "is damaged (it ends early)"},
      {"cut short", Bytes(good.begin(), good.end() - 1), "is damaged (its checksum does not match)"},
      {"one byte more",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(),
       "is damaged (its checksum does not match)"},
      {"one bit changed in the score", flipped(kScoreAt), "is damaged (its checksum does not match)"},
      {"one bit changed in the runs", flipped(runs + 1), "is damaged (its checksum does not match)"},
      {"one bit changed in the checksum", flipped(good.size() - 1), "is damaged (its checksum does not match)"},
      {"a newer format",
       [&] {
         Bytes b = good;
         // This copy is not resealed, yet the expected reason names the newer format, so the newer
         // format version is reported instead of the checksum.
         b[8] = 2;
         return b;
       }(),
       "was made by a newer version of Tarvolix (replay format 2; this version reads format 1)"},
      {"format 0", Resealed([&] {
         Bytes b = good;
         // Resealed so that the checksum matches and the refusal names the format version of 0.
         b[8] = 0;
         return b;
       }()),
       "is damaged (a format version of 0)"},
      {"no version text", EncodedWith([](Replay& r) { r.program_version.clear(); }), "is damaged (no version text)"},
      {"a version text of control characters", EncodedWith([](Replay& r) { r.program_version = "1\n0"; }),
       "is damaged (no version text)"},
      {"a level below the first", EncodedWith([](Replay& r) { r.level = -1; }), "a level below the first"},
      {"a seed missing", EncodedWith([](Replay& r) { r.seeds.pop_back(); }), "a seed count that is not the levels'"},
      {"unknown carried-over bits", Resealed([&] {
         Bytes b = good;
         // Bit 8 is outside the flags the layout test shows: 1 for the shot and 4 for after a GAME
         // OVER.
         b[kCarryBitsAt] |= 8;
         return b;
       }()),
       "unknown bits in what the game carried over"},
      {"runs that do not add up", EncodedWith([](Replay& r) { ++r.ticks; }), "runs that do not add up to its ticks"},
      {"a run of no ticks", Resealed([&] {
         Bytes b = good;
         // Turns the fourth run into held value 4 with top bits 0 and an LEB128 length of 0.
         b[runs + 3] = 4;
         b[runs + 4] = 0;
         return b;
       }()),
       "a run of no ticks"},
      {"a run length beyond 32 bits", Resealed([&] {
         Bytes b = good;
         // Five bytes of 0xFF keep the continuation bit set through 35 bits, past any 32-bit
         // length.
         std::fill(b.begin() + runs + 4, b.begin() + runs + 9, 0xFF);
         return b;
       }()),
       "a run longer than any game"},
      {"a run count beyond the file", Resealed([&] {
         Bytes b = good;
         // A run count far beyond what the remaining bytes can hold makes the decoder run out of
         // bytes.
         PutLittle(b, runs - 4, 0xFFFFFFF0U);
         return b;
       }()),
       "it ends early"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    const DecodedReplay read = DecodeReplay(entry.bytes);
    EXPECT_FALSE(read.replay);
    // A substring match: the reason only has to contain the expected words.
    EXPECT_NE(read.reason.find(entry.reason), std::string::npos) << read.reason;
  }
}

// What a game can carry over, at the edges of each range: a shot or a bomb
// fired low by a ship sinking through its explosion, the stars never scattered.
TEST(ReplayFileTest, CarriedOverValuesAtTheEdgesOfTheirRangesAreRead) {
  const struct {
    const char* what;
    std::function<void(GameCarryOver&)> change;
  } cases[] = {
      {"everything 0, the stars never scattered", [](GameCarryOver& c) { c = GameCarryOver{}; }},
      {"a shot at the field's top left", [](GameCarryOver& c) { c.shot_x = 0, c.shot_y = 0; }},
      {"a shot at the right edge, low", [](GameCarryOver& c) { c.shot_x = 632, c.shot_y = 512; }},
      {"a bomb at the right edge, low", [](GameCarryOver& c) { c.bomb_x = 632, c.bomb_y = 512; }},
      {"a bomb at the end of its longest fall", [](GameCarryOver& c) { c.bomb_ticks = 128; }},
      {"a star clock just before its period", [](GameCarryOver& c) { c.star_clock = 99.5F; }},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    Replay replay = Sample();
    // Only the carried-over state changes, so the rest of Sample stays valid and any refusal comes
    // from the edge value.
    entry.change(replay.start);
    const DecodedReplay read = DecodeReplay(EncodeReplay(replay));
    ASSERT_TRUE(read.replay) << read.reason;
    EXPECT_EQ(read.replay->start, replay.start);
  }
}

TEST(ReplayFileTest, CarriedOverValuesOutsideTheirRangesAreRefusedWithTheirReason) {
  // Taken together with the edge test: shots and bombs lie in x 0..632 and y 0..512, bomb ticks in
  // 0..128, and the star period is 0 or 100. The clock is a number from 0 up to but below the
  // period, and stars lie below x 640 and y 480.
  const struct {
    const char* what;
    std::function<void(GameCarryOver&)> change;
    const char* reason;
  } cases[] = {
      {"a shot left of the field", [](GameCarryOver& c) { c.shot_x = -1; }, "a shot outside the field"},
      {"a shot right of the field", [](GameCarryOver& c) { c.shot_x = 633; }, "a shot outside the field"},
      {"a shot above the field", [](GameCarryOver& c) { c.shot_y = -1; }, "a shot outside the field"},
      {"a shot below any ship", [](GameCarryOver& c) { c.shot_y = 513; }, "a shot outside the field"},
      {"a bomb left of the field", [](GameCarryOver& c) { c.bomb_x = -32768; }, "a bomb outside the field"},
      {"a bomb right of the field", [](GameCarryOver& c) { c.bomb_x = 633; }, "a bomb outside the field"},
      {"a bomb above the field", [](GameCarryOver& c) { c.bomb_y = -1; }, "a bomb outside the field"},
      {"a bomb below any ship", [](GameCarryOver& c) { c.bomb_y = 32767; }, "a bomb outside the field"},
      {"a bomb flying for less than no time", [](GameCarryOver& c) { c.bomb_ticks = -1; },
       "a bomb that has flown for less than no time"},
      {"a bomb falling longer than any fall", [](GameCarryOver& c) { c.bomb_ticks = 129; },
       "a bomb that has fallen for longer than any fall"},
      {"a star period of 1", [](GameCarryOver& c) { c.star_period = 1; }, "a star period that is neither 0 nor 100"},
      {"a star period of 99", [](GameCarryOver& c) { c.star_period = 99; }, "a star period that is neither 0 nor 100"},
      {"a star period below 0", [](GameCarryOver& c) { c.star_period = -100; },
       "a star period that is neither 0 nor 100"},
      {"a star clock at its period", [](GameCarryOver& c) { c.star_clock = 100; }, "a star clock beyond its period"},
      {"a star clock before the stars were scattered", [](GameCarryOver& c) { c.star_period = 0, c.star_clock = 0.5F; },
       "a star clock beyond its period"},
      {"a star clock that is not a number",
       [](GameCarryOver& c) { c.star_clock = std::numeric_limits<float>::quiet_NaN(); },
       "a star clock that is no time"},
      {"a star clock below 0", [](GameCarryOver& c) { c.star_clock = -0.5F; }, "a star clock that is no time"},
      {"a star left of the sky", [](GameCarryOver& c) { c.star_x[7] = -1; }, "a star outside the sky"},
      {"a star right of the sky", [](GameCarryOver& c) { c.star_x[7] = 640; }, "a star outside the sky"},
      {"a star below the sky", [](GameCarryOver& c) { c.star_y[100] = 480; }, "a star outside the sky"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    // The checksum is consistent, so the whole reason must equal the range check's words wrapped
    // in "is damaged (...)".
    const DecodedReplay read = DecodeReplay(EncodedWith([&](Replay& r) { entry.change(r.start); }));
    EXPECT_FALSE(read.replay);
    EXPECT_EQ(read.reason, std::string("is damaged (") + entry.reason + ")");
  }
}

// The largest replay file holds some 1 048 000 runs of one tick each: the
// controls changing in every frame for 5.8 hours.
TEST(ReplayFileTest, AFileOfTheLargestSizeIsReadAndOneByteLargerIsRefused) {
  Replay replay = Sample();
  // Level 0 needs a single seed, and with no runs the encoded size is everything in the file
  // besides the runs.
  replay.level = 0;
  replay.seeds.resize(1);
  replay.runs.clear();
  replay.ticks = 0;
  const std::size_t beside_runs = EncodeReplay(replay).size();
  // This version text is shorter than the longest allowed, so the size falls short of
  // FileBytesBesideRuns(1) by the difference.
  ASSERT_EQ(beside_runs, FileBytesBesideRuns(1) - (kMaxVersionTextBytes - replay.program_version.size()));
  // Each one-tick run takes one byte, so one run per byte left fills the file to exactly
  // kMaxReplayFileBytes.
  for (std::size_t i = beside_runs; i < kMaxReplayFileBytes; ++i) {
    replay.runs.push_back({static_cast<HeldBits>(i % 2), 1});
  }
  replay.ticks = static_cast<std::uint32_t>(replay.runs.size());
  const Bytes largest = EncodeReplay(replay);
  ASSERT_EQ(largest.size(), kMaxReplayFileBytes);
  const DecodedReplay read = DecodeReplay(largest);
  ASSERT_TRUE(read.replay) << read.reason;
  EXPECT_EQ(read.replay->runs.size(), replay.runs.size());

  // One more one-tick run adds one byte, which puts the file one byte over the limit; it is
  // refused for its size.
  replay.runs.push_back({2, 1});
  ++replay.ticks;
  const Bytes larger = EncodeReplay(replay);
  ASSERT_EQ(larger.size(), kMaxReplayFileBytes + 1);
  EXPECT_EQ(DecodeReplay(larger).reason, "is larger than 1 MiB, which no replay is");
}

TEST(ReplayFileTest, WhatARunTakesInTheFileIsWhatItIsWrittenIn) {
  // Lengths on each side of the encodings' limits: 3 and 4 for the one-byte form; 127 and 128, and
  // 16383 and 16384, for one, two and three LEB128 bytes; and the longest a run can hold.
  for (const std::uint32_t ticks : {1U, 3U, 4U, 127U, 128U, 16383U, 16384U, kLongestHeldRun}) {
    SCOPED_TRACE(ticks);
    Replay replay = Sample();
    const std::size_t before = EncodeReplay(replay).size();
    replay.runs.push_back({5, ticks});
    replay.ticks += ticks;
    // Appending one run must grow the file by exactly RunFileBytes(ticks).
    EXPECT_EQ(EncodeReplay(replay).size() - before, RunFileBytes(ticks));
  }
}

// Memory holds a run of up to kLongestHeldRun ticks; the file's 32 bits hold
// longer ones, which come back as several runs of the same controls.
TEST(ReplayFileTest, ARunLongerThanMemoryHoldsInOneIsReadAsSeveral) {
  Replay replay = Sample();
  replay.runs = {{5, kLongestHeldRun}};
  replay.ticks = kLongestHeldRun;
  Bytes bytes = EncodeReplay(replay);
  const std::size_t length_at = RunsAt(replay) + 1;
  // 2^26 - 1 and 2^27 each take four bytes of LEB128.
  ASSERT_EQ((Bytes{bytes.begin() + length_at, bytes.begin() + length_at + 4}), (Bytes{0xFF, 0xFF, 0xFF, 0x1F}));
  // 2^27 is two full runs of 2^26 - 1 plus 2 more: 2 * (2^26 - 1) + 2 = 2^27.
  const std::uint32_t longer = std::uint32_t{1} << 27;
  // LEB128 of 2^27 is three zero groups with continuation bits, then 0x40, as 0x40 << 21 = 2^27.
  // It is the same four bytes long, so every offset after it stays put.
  std::copy_n(Bytes{0x80, 0x80, 0x80, 0x40}.begin(), 4, bytes.begin() + length_at);
  // The ticks field must match the new sum of the runs before the file is resealed.
  PutLittle(bytes, kTicksAt, longer);
  const DecodedReplay read = DecodeReplay(Resealed(bytes));
  ASSERT_TRUE(read.replay) << read.reason;
  EXPECT_EQ(read.replay->ticks, longer);
  EXPECT_EQ(read.replay->runs, (std::vector<HeldRun>{{5, kLongestHeldRun}, {5, kLongestHeldRun}, {5, 2}}));
}

// Writes files into a temporary folder and reads them through the POSIX store.
class ReplayFileOnDiskTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const char* name, const Bytes& bytes) {
    const auto path = folder_ / name;
    testing_support::WriteFileBytes(path, bytes);
    return path;
  }

  testing_support::TemporaryFolder temporary_folder_;
  const std::filesystem::path& folder_ = temporary_folder_.Path();
  PosixFileStore store_;
};

TEST_F(ReplayFileOnDiskTest, AGoodFileIsReadAndABadOneNamedWithItsReason) {
  EXPECT_EQ(LoadReplayFile(store_, Write("good.tvr", EncodeReplay(Sample()))).replay, Sample());

  const auto oversized = folder_ / "huge.tvr";
  // Extends a good file past the limit with zero bytes, so only its size is wrong.
  std::filesystem::resize_file(Write("huge.tvr", EncodeReplay(Sample())), kMaxReplayFileBytes + 1);
  const auto far_too_large = folder_ / "sparse.tvr";
  // A file of 2^40 bytes still gets the size reason.
  std::filesystem::resize_file(Write("sparse.tvr", EncodeReplay(Sample())), std::uintmax_t{1} << 40);
  const struct {
    std::filesystem::path path;
    std::string reason;
  } cases[] = {
      {folder_ / "missing.tvr", "cannot be read: No such file or directory."},
      {folder_, "is not a file."},
      {Write("empty.tvr", {}), "is empty."},
      {oversized, "is larger than 1 MiB, which no replay is."},
      {far_too_large, "is larger than 1 MiB, which no replay is."},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.path.string());
    const DecodedReplay read = LoadReplayFile(store_, entry.path);
    EXPECT_FALSE(read.replay);
    // Each reason reads: The replay "path" cannot be played: it ... and ends with a full stop; a
    // missing file's words come from the system's error message.
    EXPECT_EQ(read.reason, "The replay \"" + entry.path.string() + "\" cannot be played: it " + entry.reason);
  }
}

// The size limit holds to the byte, and what is no file or cannot be read is
// named so, as the store reports it.
TEST_F(ReplayFileOnDiskTest, TheLargestFileIsReadAndWhatTheStoreCannotReadIsRefusedWithItsReason) {
  const auto largest = Write("largest.tvr", EncodeReplay(Sample()));
  // A file padded with zeros to exactly the limit is refused for its checksum, not its size, so
  // the limit lets a file of kMaxReplayFileBytes through.
  std::filesystem::resize_file(largest, kMaxReplayFileBytes);
  EXPECT_EQ(LoadReplayFile(store_, largest).reason,
            "The replay \"" + largest.string() + "\" cannot be played: it is damaged (its checksum does not match).");

  const auto pipe = folder_ / "pipe.tvr";
  // A FIFO is neither a regular file nor readable as a replay, so it is named not a file.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LoadReplayFile(store_, pipe).reason,
            "The replay \"" + pipe.string() + "\" cannot be played: it is not a file.");

  const auto good = Write("good.tvr", EncodeReplay(Sample()));
  testing_support::FailingFileStore failing(testing_support::StoreStep::kRead, std::errc::io_error);
  // The store hands over 100 bytes and then fails with an I/O error, and the reason carries that
  // error's message.
  failing.SetBytesBeforeReadError(100);
  const DecodedReplay read = LoadReplayFile(failing, good);
  EXPECT_FALSE(read.replay);
  EXPECT_EQ(read.reason, "The replay \"" + good.string() + "\" cannot be played: it cannot be read: " +
                             std::make_error_code(std::errc::io_error).message() + ".");
}

// The reason is one line whatever the file is called: its name quoted as C would write it.
TEST_F(ReplayFileOnDiskTest, AFileNameWithALineBreakStaysOnTheReasonsLine) {
  // The name has a line break and quotes, and the file is empty, which keeps the reason short.
  const auto path = Write("a\nb \"c\".tvr", {});
  const DecodedReplay read = LoadReplayFile(store_, path);
  EXPECT_FALSE(read.replay);
  // The whole path is quoted as QuotedFileName writes it, with the line break as \n and each quote
  // behind a backslash.
  EXPECT_EQ(read.reason, "The replay \"" + folder_.string() + "/a\\nb \\\"c\\\".tvr\" cannot be played: it is empty.");
  EXPECT_EQ(read.reason.find('\n'), std::string::npos);
}

}  // namespace tarvolix
