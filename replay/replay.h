#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvolix {

// As many stars as the sky has, and the sky they are scattered over.
constexpr int kCarriedStars = 101;
constexpr int kStarSkyWidth = 640;
constexpr int kStarSkyHeight = 480;

// Where a shot or a bomb carried over can be: across the field up to its
// right edge, beyond which they end, and down to where a ship destroyed low
// in the field, sinking on through its explosion, still fires or drops one
// (some 490 rows down; the field is 446 high). A bomb falls out of the field
// within some 110 ticks.
constexpr int kShotBombMaxX = 632;
constexpr int kShotBombMaxY = 512;
constexpr int kBombMaxTicks = 128;
// The star clock's period once the stars are first scattered; 0 before.
constexpr std::int16_t kStarScatterPeriod = 100;

// The held controls a tick reads, one bit each in the order of the held-key
// table: left, right, up, down, fire, bomb.
using HeldBits = std::uint8_t;
constexpr HeldBits kHeldBitsMask = 0x3F;

// What a game takes over from the game before it in the same run: a shot or a
// bomb still in flight, the stars and their clock, and the status line's
// font, which is smaller from the first GAME OVER on. With the level seeds and
// the held controls it decides the whole game.
struct GameCarryOver {
  bool shot_active = false;
  bool bomb_active = false;
  bool after_game_over = false;
  std::int16_t shot_x = 0;
  std::int16_t shot_y = 0;
  std::int16_t bomb_x = 0;
  std::int16_t bomb_y = 0;
  std::int16_t bomb_ticks = 0;
  float star_clock = 0;
  std::int16_t star_period = 0;
  std::array<std::int16_t, kCarriedStars> star_x{};
  std::array<std::int16_t, kCarriedStars> star_y{};

  bool operator==(const GameCarryOver&) const = default;
};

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
