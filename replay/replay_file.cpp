/*
 * Encodes replays into a binary file and decodes them back. The layout is a magic text, the format
 * version, the version text, the outcome fields, the carried-over start, the seeds, the held
 * controls as runs and the final digest, closed by a CRC-32 of all the bytes before it.
 * DecodeReplay checks the envelope (size, magic, format, checksum) before DecodeContent reads the
 * fields in the order EncodeReplay writes them, so the two must change together. Each count is
 * checked against the bytes left before anything is allocated.
 */
#include "replay/replay_file.h"

#include <cmath>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/whole_file_read.h"
#include "replay/crc32.h"
#include "replay/quoted_file_name.h"

namespace tarvolix {

namespace {

constexpr std::string_view kMagic = "TVREPLAY";
constexpr std::uint8_t kShotActiveBit = 1;
constexpr std::uint8_t kBombActiveBit = 2;
constexpr std::uint8_t kAfterGameOverBit = 4;
// Any bit outside these three in the flags byte marks the file as damaged.
constexpr std::uint8_t kCarryOverBits = kShotActiveBit | kBombActiveBit | kAfterGameOverBit;
// A run's byte: the held controls in its low six bits, its length (1 to 3) in
// the top two, or 0 there when the length follows as a number of its own.
constexpr int kRunLengthShift = 6;
constexpr std::uint32_t kLongestShortRun = 3;
constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kDigestBytes = 8;

void WriteCarryOver(ByteWriter& out, const GameCarryOver& start) {
  std::uint8_t bits = 0;
  if (start.shot_active) bits |= kShotActiveBit;
  if (start.bomb_active) bits |= kBombActiveBit;
  if (start.after_game_over) bits |= kAfterGameOverBit;
  out.U8(bits);
  for (const std::int16_t value : {start.shot_x, start.shot_y, start.bomb_x, start.bomb_y, start.bomb_ticks}) {
    out.I16(value);
  }
  out.F32(start.star_clock);
  out.I16(start.star_period);
  for (const std::int16_t x : start.star_x) out.I16(x);
  for (const std::int16_t y : start.star_y) out.I16(y);
}

void WriteRun(ByteWriter& out, const HeldRun& run) {
  if (run.ticks <= kLongestShortRun) {
    // Example: held 5 for 2 ticks gives 5 | 2 << 6, which is the byte 133.
    out.U8(static_cast<std::uint8_t>(run.held | (run.ticks << kRunLengthShift)));
    return;
  }
  out.U8(static_cast<std::uint8_t>(run.held));
  out.Leb128(run.ticks);
}

// Why the carried-over start cannot be, or empty.
std::string_view CheckCarryOver(std::uint8_t bits, const GameCarryOver& start) {
  if ((bits & ~kCarryOverBits) != 0) return "unknown bits in what the game carried over";
  if (start.shot_x < 0 || start.shot_x > kShotBombMaxX || start.shot_y < 0 || start.shot_y > kShotBombMaxY) {
    return "a shot outside the field";
  }
  if (start.bomb_x < 0 || start.bomb_x > kShotBombMaxX || start.bomb_y < 0 || start.bomb_y > kShotBombMaxY) {
    return "a bomb outside the field";
  }
  if (start.bomb_ticks < 0) return "a bomb that has flown for less than no time";
  if (start.bomb_ticks > kBombMaxTicks) return "a bomb that has fallen for longer than any fall";
  if (start.star_period != 0 && start.star_period != kStarScatterPeriod) {
    return "a star period that is neither 0 nor 100";
  }
  // isfinite refuses the NaN and infinity values that a float read from the file can hold.
  if (!std::isfinite(start.star_clock) || start.star_clock < 0) return "a star clock that is no time";
  // The clock starts again at 0 when it reaches the period; 0 before the stars are first scattered.
  if (start.star_clock != 0 && start.star_clock >= start.star_period) return "a star clock beyond its period";
  for (int i = 0; i < kStarCount; ++i) {
    if (start.star_x[i] < 0 || start.star_x[i] >= kStarSkyWidth || start.star_y[i] < 0 ||
        start.star_y[i] >= kStarSkyHeight) {
      return "a star outside the sky";
    }
  }
  return {};
}

GameCarryOver ReadCarryOver(ByteReader& in, std::uint8_t& bits) {
  GameCarryOver start;
  // The raw flags go back to the caller so that CheckCarryOver can refuse unknown bits.
  bits = in.U8();
  start.shot_active = (bits & kShotActiveBit) != 0;
  start.bomb_active = (bits & kBombActiveBit) != 0;
  start.after_game_over = (bits & kAfterGameOverBit) != 0;
  for (std::int16_t* value : {&start.shot_x, &start.shot_y, &start.bomb_x, &start.bomb_y, &start.bomb_ticks}) {
    *value = in.I16();
  }
  start.star_clock = in.F32();
  start.star_period = in.I16();
  for (std::int16_t& x : start.star_x) x = in.I16();
  for (std::int16_t& y : start.star_y) y = in.I16();
  return start;
}

// Reads the runs, which must add up to the ticks; why they cannot be, or
// empty. A run longer than memory holds in one becomes several, and the
// ticks, checked as they add up, bound how many more.
std::string_view ReadRuns(ByteReader& in, std::uint32_t run_count, std::uint32_t ticks, std::vector<HeldRun>& runs) {
  // The vector is sized for one entry per run in the file; at tracks the next entry to fill, since
  // long runs add entries.
  runs.resize(run_count);
  std::size_t at = 0;
  std::uint64_t added = 0;
  for (std::uint32_t i = 0; i < run_count; ++i) {
    const std::uint8_t byte = in.U8();
    const auto held = static_cast<HeldBits>(byte & kHeldBitsMask);
    std::uint32_t length = byte >> kRunLengthShift;
    if (length == 0) {
      const std::optional<std::uint32_t> long_length = in.Leb128();
      if (!in.Ok()) return "it ends early";
      // A failed read is reported first; an empty optional after a good read refuses the run.
      if (!long_length) return "a run longer than any game";
      if (*long_length == 0) return "a run of no ticks";
      length = *long_length;
    }
    // added is 64 bits wide, so summing up to 2^32 lengths of 32 bits cannot overflow. Checking it
    // before the split means the ticks bound the extra entries.
    added += length;
    if (added > ticks) return "runs that do not add up to its ticks";
    if (length > kLongestHeldRun) {
      // Example: a length of 2 * kLongestHeldRun + 5 adds (2 * kLongestHeldRun + 4) /
      // kLongestHeldRun = 2 entries; the loop writes two full runs, and the last entry gets 5.
      runs.resize(runs.size() + (length - 1) / kLongestHeldRun);
      for (; length > kLongestHeldRun; length -= kLongestHeldRun) runs[at++] = {held, kLongestHeldRun};
    }
    runs[at++] = {held, length};
  }
  if (added != ticks) return "runs that do not add up to its ticks";
  return {};
}

bool PrintableAscii(std::string_view text) {
  for (const char c : text) {
    // Whether char is signed or unsigned, bytes from 0x80 up fail one of the two tests.
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// Example: "it ends early" becomes "is damaged (it ends early)".
DecodedReplay Damaged(std::string_view what) {
  DecodedReplay result;
  result.reason = "is damaged (";
  result.reason += what;
  result.reason += ')';
  return result;
}

DecodedReplay Refused(std::string reason) {
  DecodedReplay result;
  result.reason = std::move(reason);
  return result;
}

DecodedReplay TooLarge() {
  return Refused("is larger than " + std::string(kMaxReplayFileText) + ", which no replay is");
}

// Everything between the format version and the digest.
DecodedReplay DecodeContent(ByteReader& in) {
  Replay replay;
  const std::uint8_t version_length = in.U8();
  replay.program_version = std::string(in.Text(version_length));
  // Tested before the length check, so a file cut short in the text reports that it ends early.
  if (!in.Ok()) return Damaged("it ends early");
  if (version_length == 0 || version_length > kMaxVersionTextBytes || !PrintableAscii(replay.program_version)) {
    return Damaged("no version text");
  }
  replay.score = in.I32();
  replay.level = in.I16();
  replay.date = in.I64();
  replay.ticks = in.U32();
  std::uint8_t carry_bits = 0;
  replay.start = ReadCarryOver(in, carry_bits);
  // One check covers all the fixed fields, and none of them is used before it.
  if (!in.Ok()) return Damaged("it ends early");
  // Refused here so that level + 1 below, taken as unsigned, is the true seed count.
  if (replay.level < 0) return Damaged("a level below the first");
  if (const std::string_view wrong = CheckCarryOver(carry_bits, replay.start); !wrong.empty()) return Damaged(wrong);

  const std::uint32_t seed_count = in.U32();
  // One seed for the game's start and one for each level reached after it.
  if (seed_count != static_cast<std::uint32_t>(replay.level) + 1)
    return Damaged("a seed count that is not the levels'");
  // Each seed takes eight bytes, so a count that the remaining bytes cannot hold is refused before
  // resize allocates for it.
  if (seed_count > in.Left() / sizeof(std::uint64_t)) return Damaged("it ends early");
  replay.seeds.resize(seed_count);
  for (std::uint64_t& seed : replay.seeds) seed = in.U64();

  const std::uint32_t run_count = in.U32();
  // Each run takes at least one byte, which bounds run_count before ReadRuns sizes its vector.
  if (!in.Ok() || run_count > in.Left()) return Damaged("it ends early");
  if (const std::string_view wrong = ReadRuns(in, run_count, replay.ticks, replay.runs); !wrong.empty()) {
    return Damaged(wrong);
  }
  replay.final_state = in.U64();
  if (!in.Ok()) return Damaged("it ends early");
  // Any bytes between the digest and the checksum are refused.
  if (in.Left() != 0) return Damaged("bytes after its end");
  DecodedReplay result;
  result.replay = std::move(replay);
  return result;
}

}  // namespace

std::size_t RunFileBytes(std::uint32_t ticks) {
  // Example: 200 ticks take the held byte plus two LEB128 bytes, 3 in all; 4 ticks take 2.
  if (ticks <= kLongestShortRun) return 1;
  std::size_t bytes = 1;
  for (; ticks != 0; ticks >>= 7) ++bytes;
  return bytes;
}

std::size_t FileBytesBesideRuns(std::size_t seed_count) {
  // Magic number, format version, the version text's length and text.
  constexpr std::size_t kBeforeScore = kMagic.size() + sizeof(std::uint16_t) + 1 + kMaxVersionTextBytes;
  // Score, level, date, ticks, what was carried over, the seed count and the run count.
  constexpr std::size_t kFixedAfterVersion = 4 + 2 + 8 + 4 + 1 + 10 + 4 + 2 + 4 * kStarCount + 4 + 4;
  // This is an upper bound, because the version text is counted at its longest. The 10 covers the
  // five 16-bit shot and bomb fields, and 4 * kStarCount covers the two 16-bit coordinates of each
  // star.
  return kBeforeScore + kFixedAfterVersion + sizeof(std::uint64_t) * seed_count + kDigestBytes + kCrcBytes;
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
  ByteWriter out;
  out.Text(kMagic);
  out.U16(kReplayFormatVersion);
  // The length goes in one byte, and DecodeContent accepts only 1 to kMaxVersionTextBytes.
  out.U8(static_cast<std::uint8_t>(replay.program_version.size()));
  out.Text(replay.program_version);
  out.I32(replay.score);
  out.I16(replay.level);
  out.I64(replay.date);
  out.U32(replay.ticks);
  WriteCarryOver(out, replay.start);
  out.U32(static_cast<std::uint32_t>(replay.seeds.size()));
  for (const std::uint64_t seed : replay.seeds) out.U64(seed);
  out.U32(static_cast<std::uint32_t>(replay.runs.size()));
  for (const HeldRun& run : replay.runs) WriteRun(out, run);
  out.U64(replay.final_state);
  // The checksum covers every byte written before it, the magic and the format included.
  out.U32(Crc32(out.Written()));
  return out.Take();
}

DecodedReplay DecodeReplay(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Refused("is empty");
  if (bytes.size() > kMaxReplayFileBytes) return TooLarge();
  // A file shorter than the magic that begins like it counts as cut short; anything else is not a
  // replay.
  if (bytes.size() < kMagic.size()) {
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return kMagic.starts_with(start) ? Damaged("it ends early") : Refused("is not a Tarvolix replay");
  }
  ByteReader header(bytes);
  if (header.Text(kMagic.size()) != kMagic) return Refused("is not a Tarvolix replay");
  const auto format = header.U16();
  if (!header.Ok()) return Damaged("it ends early");
  // A newer format is refused as unreadable rather than damaged, and the message names both
  // formats.
  if (format > kReplayFormatVersion) {
    return Refused("was made by a newer version of Tarvolix (replay format " + std::to_string(format) +
                   "; this version reads format " + std::to_string(kReplayFormatVersion) + ")");
  }
  if (format == 0) return Damaged("a format version of 0");
  // There must be room for the magic, the format, the digest and the checksum before the last four
  // bytes are split off.
  if (bytes.size() < kMagic.size() + sizeof(std::uint16_t) + kDigestBytes + kCrcBytes) {
    return Damaged("it ends early");
  }
  const auto content = bytes.first(bytes.size() - kCrcBytes);
  ByteReader crc_reader(bytes.last(kCrcBytes));
  if (Crc32(content) != crc_reader.U32()) return Damaged("its checksum does not match");
  // The magic and the format were already read, so decoding the content starts at the version
  // text.
  ByteReader in(content.subspan(kMagic.size() + sizeof(std::uint16_t)));
  return DecodeContent(in);
}

DecodedReplay LoadReplayFile(FileStore& store, const std::filesystem::path& path) {
  // Every failure gets this lead, as in: The replay "a" cannot be played: it is empty.
  const std::string lead = "The replay " + QuotedFileName(path.native()) + " cannot be played: it ";
  const WholeFileRead read = ReadWholeFile(store, path, kMaxReplayFileBytes);
  if (read.not_a_file) return Refused(lead + "is not a file.");
  if (read.error) return Refused(lead + "cannot be read: " + read.error.message() + ".");
  if (read.longer) return Refused(lead + TooLarge().reason + ".");
  DecodedReplay decoded = DecodeReplay(read.bytes);
  // Only a failed decode gets the lead; a decoded replay keeps its empty reason.
  if (!decoded.replay) decoded.reason = lead + decoded.reason + ".";
  return decoded;
}

}  // namespace tarvolix
