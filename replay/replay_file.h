#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay.h"

namespace tarvolix {

class FileStore;

// The replay file: small, binary, little-endian. The README and the manual
// page describe its layout byte by byte.
constexpr std::uint16_t kReplayFormatVersion = 1;
// 1 MiB, hours beyond any game played: a larger file is no replay. A run of
// 1 to 3 frames takes one byte, so even controls that change in every frame
// (50 a second, 176 KiB an hour) fill it only after 5.8 hours of play; a game
// as played (a 12-minute game takes 7.7 KiB) after some 26 hours.
constexpr std::size_t kMaxReplayFileBytes = std::size_t{1} << 20;
constexpr std::string_view kMaxReplayFileText = "1 MiB";
constexpr std::size_t kMaxVersionTextBytes = 32;

// What a run of the ticks given takes in the file: one byte for 1 to 3 ticks,
// and for a longer one a byte more for each seven bits of its length.
std::size_t RunFileBytes(std::uint32_t ticks);
// What a replay with the seeds given takes besides its runs, with a version
// text of the longest length.
std::size_t FileBytesBesideRuns(std::size_t seed_count);

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);

// A replay read back, or why there is none.
struct DecodedReplay {
  std::optional<Replay> replay;
  // Why the bytes are no replay, to follow "it": "is damaged (its checksum
  // does not match)", "was made by a newer version of Tarvolix ...".
  std::string reason;
};

// Checks everything before it trusts anything: size, magic number, format
// version, checksum, then every count and range.
DecodedReplay DecodeReplay(std::span<const std::uint8_t> bytes);

// A replay file read through the store and decoded; when there is none, the
// reason is a whole sentence that names the file.
DecodedReplay LoadReplayFile(FileStore& store, const std::filesystem::path& path);

}  // namespace tarvolix
