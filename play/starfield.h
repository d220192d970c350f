#pragma once

#include <array>

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/random_source.h"

namespace tarvolix {

struct StarPixel {
  std::int16_t x = 0;
  std::int16_t y = 0;
  Colour colour = 0;
};

using StarPixels = std::array<StarPixel, kStarCount>;

// The sky the stars are scattered over, and how often the star clock scatters
// them again once it first has; its period is 0 before.
constexpr int kStarSkyWidth = 640;
constexpr int kStarSkyHeight = 480;
constexpr std::int16_t kStarScatterPeriod = 100;

// The twinkling sky: 101 stars scattered on the first call and every 200th
// after it, each lit or dark at random on every call. Decides this call's
// star pixels, in drawing order, without drawing them.
void PlaceStars(GameState& state, RandomSource& random, StarPixels& stars);

// Places the stars and draws them.
void RoutStelle(GameState& state, Canvas& canvas, RandomSource& random);

}  // namespace tarvolix
