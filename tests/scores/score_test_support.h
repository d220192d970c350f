#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "scores/hi_score_table.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

namespace tarvolix::testing_support {

using Bytes = std::vector<std::uint8_t>;

// The ranking as a first start makes it, one as games leave it, and the bytes the file's table takes.
constexpr HiScoreTable kFresh{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
constexpr HiScoreTable kPlayed{12500, 9000, 4000, 3000, 2000, 1500, 1000, 1000, 1000, -20};
constexpr std::size_t kTableBytes = 40;

// The 40 bytes of a table as the file holds them, written out by hand.
inline Bytes TableBytes(const HiScoreTable& table) {
  Bytes bytes;
  for (const std::int32_t entry : table) {
    const auto value = static_cast<std::uint32_t>(entry);
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
  }
  return bytes;
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(generator));
  return bytes;
}

inline Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace tarvolix::testing_support
