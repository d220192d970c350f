#pragma once

#include <array>
#include <cstdint>

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/starfield.h"

namespace tarvolix {

// Where a shot or a bomb carried over can be: across the field up to its
// right edge, beyond which they end, and down to where a ship destroyed low
// in the field, sinking on through its explosion, still fires or drops one
// (some 490 rows down; the field is 446 high). A bomb falls out of the field
// within some 110 ticks.
constexpr int kShotBombMaxX = Canvas::ScaleWidth;
constexpr int kShotBombMaxY = 512;
constexpr int kBombMaxTicks = 128;

// What a game takes over from the game before it in the same run: a shot or a
// bomb still in flight, the stars and their clock (on the sky and with the
// period of starfield.h), and the status line's font, which is smaller from
// the first GAME OVER on. With the level seeds and the held controls it
// decides the whole game.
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
  std::array<std::int16_t, kStarCount> star_x{};
  std::array<std::int16_t, kStarCount> star_y{};

  bool operator==(const GameCarryOver&) const = default;
};

}  // namespace tarvolix
