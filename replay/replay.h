#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/game_carry_over.h"
#include "play/held_keys.h"

namespace tarvolix {

// The same held controls, read by this many ticks in a row: four bytes, so
// a replay of hours holds its runs in a few MiB. A longer stretch of the same
// controls is kept as several runs.
constexpr std::uint32_t kLongestHeldRun = (std::uint32_t{1} << 26) - 1;  // some 15 days of play
struct HeldRun {
  std::uint32_t held : 6 = 0;    // HeldBits
  std::uint32_t ticks : 26 = 0;  // 1 to kLongestHeldRun

  bool operator==(const HeldRun&) const = default;
};
static_assert(sizeof(HeldRun) == 4);
static_assert(kHeldBitsMask == 0x3F, "a run keeps every held control in its six bits");

// A recorded game: what it started from and its two inputs, enough to play it
// again through the same frame tick, and what it came to.
struct Replay {
  std::string program_version;  // of the program that recorded it
  std::int32_t score = 0;
  std::int16_t level = 0;  // the level the game ended in, 0 for the first
  std::int64_t date = 0;   // when the game ended: seconds since 1970-01-01 00:00 UTC
  std::uint32_t ticks = 0;
  GameCarryOver start;
  // The clock reading each level start reseeded the random source with, as
  // the bits of the double, so it comes back exactly.
  std::vector<std::uint64_t> seeds;
  std::vector<HeldRun> runs;
  // The digest of the state the game ended in.
  std::uint64_t final_state = 0;

  bool operator==(const Replay&) const = default;
};

}  // namespace tarvolix
