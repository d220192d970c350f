#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay.h"

namespace tarvolix {

// The replay file: small, binary, little-endian. The README and the manual
// page describe its layout byte by byte.
constexpr std::uint16_t kReplayFormatVersion = 1;
// Far beyond any game played: a larger file is no replay.
constexpr std::size_t kMaxReplayFileBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxVersionTextBytes = 32;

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

// A replay file read and decoded; when there is none, the reason is a whole
// sentence that names the file.
DecodedReplay LoadReplayFile(const std::filesystem::path& path);

}  // namespace tarvolix
