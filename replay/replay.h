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

// The same held controls, read by this many ticks in a row.
struct HeldRun {
  HeldBits held = 0;
  std::uint32_t ticks = 0;

  bool operator==(const HeldRun&) const = default;
};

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
