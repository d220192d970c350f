#include "replay_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crc32.h"
#include "quoted_file_name.h"

namespace tarvolix {

namespace {

constexpr std::string_view kMagic = "TVREPLAY";
constexpr std::uint8_t kShotActiveBit = 1;
constexpr std::uint8_t kBombActiveBit = 2;
constexpr std::uint8_t kAfterGameOverBit = 4;
constexpr std::uint8_t kCarryOverBits = kShotActiveBit | kBombActiveBit | kAfterGameOverBit;
// A run's byte: the held controls in its low six bits, its length (1 to 3) in
// the top two, or 0 there when the length follows as a number of its own.
constexpr int kRunLengthShift = 6;
constexpr std::uint32_t kLongestShortRun = 3;
constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kDigestBytes = 8;
constexpr int kMaxLeb128Bytes = 5;

class ByteWriter {
 public:
  void Bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  template <typename T>
  void Little(T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(bits & 0xFFU));
      bits = static_cast<decltype(bits)>(bits >> 8);
    }
  }
  void Leb128(std::uint32_t value) {
    do {
      const auto low = static_cast<std::uint8_t>(value & 0x7FU);
      value >>= 7;
      U8(value != 0 ? static_cast<std::uint8_t>(low | 0x80U) : low);
    } while (value != 0);
  }
  std::vector<std::uint8_t>& Result() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads from the front; any read past the end fails, and so do all after it.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Left() const { return bytes_.size() - at_; }

  std::string_view Text(std::size_t length) {
    if (!Has(length)) return {};
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + at_);
    at_ += length;
    return {start, length};
  }
  std::uint8_t U8() { return Has(1) ? bytes_[at_++] : 0; }
  template <typename T>
  T Little() {
    if (!Has(sizeof(T))) return T{};
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits = static_cast<decltype(bits)>(bits | (static_cast<decltype(bits)>(bytes_[at_ + i]) << (8 * i)));
    }
    at_ += sizeof(T);
    return static_cast<T>(bits);
  }
  // An unsigned LEB128 number; none when it does not fit 32 bits.
  std::optional<std::uint32_t> Leb128() {
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxLeb128Bytes; ++i) {
      const std::uint8_t byte = U8();
      value |= static_cast<std::uint64_t>(byte & 0x7FU) << (7 * i);
      if ((byte & 0x80U) == 0) {
        if (value > 0xFFFFFFFFU) return std::nullopt;
        return static_cast<std::uint32_t>(value);
      }
    }
    return std::nullopt;
  }

 private:
  bool Has(std::size_t count) {
    if (ok_ && Left() >= count) return true;
    ok_ = false;
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void WriteCarryOver(ByteWriter& out, const GameCarryOver& start) {
  std::uint8_t bits = 0;
  if (start.shot_active) bits |= kShotActiveBit;
  if (start.bomb_active) bits |= kBombActiveBit;
  if (start.after_game_over) bits |= kAfterGameOverBit;
  out.U8(bits);
  for (const std::int16_t value : {start.shot_x, start.shot_y, start.bomb_x, start.bomb_y, start.bomb_ticks}) {
    out.Little(value);
  }
  out.Little(std::bit_cast<std::uint32_t>(start.star_clock));
  out.Little(start.star_period);
  for (const std::int16_t x : start.star_x) out.Little(x);
  for (const std::int16_t y : start.star_y) out.Little(y);
}

void WriteRun(ByteWriter& out, const HeldRun& run) {
  if (run.ticks <= kLongestShortRun) {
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
  bits = in.U8();
  start.shot_active = (bits & kShotActiveBit) != 0;
  start.bomb_active = (bits & kBombActiveBit) != 0;
  start.after_game_over = (bits & kAfterGameOverBit) != 0;
  for (std::int16_t* value : {&start.shot_x, &start.shot_y, &start.bomb_x, &start.bomb_y, &start.bomb_ticks}) {
    *value = in.Little<std::int16_t>();
  }
  start.star_clock = std::bit_cast<float>(in.Little<std::uint32_t>());
  start.star_period = in.Little<std::int16_t>();
  for (std::int16_t& x : start.star_x) x = in.Little<std::int16_t>();
  for (std::int16_t& y : start.star_y) y = in.Little<std::int16_t>();
  return start;
}

// Reads the runs, which must add up to the ticks; why they cannot be, or
// empty. A run longer than memory holds in one becomes several, and the
// ticks, checked as they add up, bound how many more.
std::string_view ReadRuns(ByteReader& in, std::uint32_t run_count, std::uint32_t ticks, std::vector<HeldRun>& runs) {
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
      if (!long_length) return "a run longer than any game";
      if (*long_length == 0) return "a run of no ticks";
      length = *long_length;
    }
    added += length;
    if (added > ticks) return "runs that do not add up to its ticks";
    if (length > kLongestHeldRun) {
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
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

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
  if (!in.Ok()) return Damaged("it ends early");
  if (version_length == 0 || version_length > kMaxVersionTextBytes || !PrintableAscii(replay.program_version)) {
    return Damaged("no version text");
  }
  replay.score = in.Little<std::int32_t>();
  replay.level = in.Little<std::int16_t>();
  replay.date = in.Little<std::int64_t>();
  replay.ticks = in.Little<std::uint32_t>();
  std::uint8_t carry_bits = 0;
  replay.start = ReadCarryOver(in, carry_bits);
  if (!in.Ok()) return Damaged("it ends early");
  if (replay.level < 0) return Damaged("a level below the first");
  if (const std::string_view wrong = CheckCarryOver(carry_bits, replay.start); !wrong.empty()) return Damaged(wrong);

  const std::uint32_t seed_count = in.Little<std::uint32_t>();
  // One seed for the game's start and one for each level reached after it.
  if (seed_count != static_cast<std::uint32_t>(replay.level) + 1) return Damaged("a seed count that is not the levels'");
  if (seed_count > in.Left() / sizeof(std::uint64_t)) return Damaged("it ends early");
  replay.seeds.resize(seed_count);
  for (std::uint64_t& seed : replay.seeds) seed = in.Little<std::uint64_t>();

  const std::uint32_t run_count = in.Little<std::uint32_t>();
  if (!in.Ok() || run_count > in.Left()) return Damaged("it ends early");
  if (const std::string_view wrong = ReadRuns(in, run_count, replay.ticks, replay.runs); !wrong.empty()) {
    return Damaged(wrong);
  }
  replay.final_state = in.Little<std::uint64_t>();
  if (!in.Ok()) return Damaged("it ends early");
  if (in.Left() != 0) return Damaged("bytes after its end");
  DecodedReplay result;
  result.replay = std::move(replay);
  return result;
}

}  // namespace

std::size_t RunFileBytes(std::uint32_t ticks) {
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
  return kBeforeScore + kFixedAfterVersion + sizeof(std::uint64_t) * seed_count + kDigestBytes + kCrcBytes;
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
  ByteWriter out;
  out.Bytes(kMagic);
  out.Little(kReplayFormatVersion);
  out.U8(static_cast<std::uint8_t>(replay.program_version.size()));
  out.Bytes(replay.program_version);
  out.Little(replay.score);
  out.Little(replay.level);
  out.Little(replay.date);
  out.Little(replay.ticks);
  WriteCarryOver(out, replay.start);
  out.Little(static_cast<std::uint32_t>(replay.seeds.size()));
  for (const std::uint64_t seed : replay.seeds) out.Little(seed);
  out.Little(static_cast<std::uint32_t>(replay.runs.size()));
  for (const HeldRun& run : replay.runs) WriteRun(out, run);
  out.Little(replay.final_state);
  out.Little(Crc32(out.Result()));
  return std::move(out.Result());
}

DecodedReplay DecodeReplay(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Refused("is empty");
  if (bytes.size() > kMaxReplayFileBytes) return TooLarge();
  if (bytes.size() < kMagic.size()) {
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return kMagic.starts_with(start) ? Damaged("it ends early") : Refused("is not a Tarvolix replay");
  }
  ByteReader header(bytes);
  if (header.Text(kMagic.size()) != kMagic) return Refused("is not a Tarvolix replay");
  const auto format = header.Little<std::uint16_t>();
  if (!header.Ok()) return Damaged("it ends early");
  if (format > kReplayFormatVersion) {
    return Refused("was made by a newer version of Tarvolix (replay format " + std::to_string(format) +
                   "; this version reads format " + std::to_string(kReplayFormatVersion) + ")");
  }
  if (format == 0) return Damaged("a format version of 0");
  if (bytes.size() < kMagic.size() + sizeof(std::uint16_t) + kDigestBytes + kCrcBytes) {
    return Damaged("it ends early");
  }
  const auto content = bytes.first(bytes.size() - kCrcBytes);
  ByteReader crc_reader(bytes.last(kCrcBytes));
  if (Crc32(content) != crc_reader.Little<std::uint32_t>()) return Damaged("its checksum does not match");
  ByteReader in(content.subspan(kMagic.size() + sizeof(std::uint16_t)));
  return DecodeContent(in);
}

DecodedReplay LoadReplayFile(const std::filesystem::path& path) {
  const std::string lead = "The replay " + QuotedFileName(path.native()) + " cannot be played: it ";
  // Not blocking: a named pipe in the file's place must not hold the program.
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) return Refused(lead + "cannot be read: " + std::generic_category().message(errno) + ".");
  struct stat status {};
  std::vector<std::uint8_t> bytes;
  std::string trouble;
  if (::fstat(handle, &status) != 0) {
    trouble = "cannot be read: " + std::generic_category().message(errno);
  } else if (!S_ISREG(status.st_mode)) {
    trouble = "is not a file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxReplayFileBytes) {
    trouble = TooLarge().reason;
  } else {
    // One byte more than the largest replay tells a file that grew since.
    const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    bytes.resize(std::min(size, kMaxReplayFileBytes) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(handle, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) trouble = "cannot be read: " + std::generic_category().message(errno);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(handle);
  if (!trouble.empty()) return Refused(lead + trouble + ".");
  DecodedReplay decoded = DecodeReplay(bytes);
  if (!decoded.replay) decoded.reason = lead + decoded.reason + ".";
  return decoded;
}

}  // namespace tarvolix
