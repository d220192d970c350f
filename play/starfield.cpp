/*
 * On each call the star clock moves on by 0.5. When the clock reaches its period, all 101 stars
 * are scattered again. Then each star is given a random colour.
 */
#include "play/starfield.h"

namespace tarvolix {

namespace {

constexpr double kClockStep = 0.5;

void ScatterStars(GameState& state, RandomSource& random) {
  state.StarPeriod = kStarScatterPeriod;
  state.StarClock = 0;
  for (int i = 0; i < kStarCount; ++i) {
    state.StarX[i] = static_cast<std::int16_t>(Floor(kStarSkyWidth * random.Next()));
    state.StarY[i] = static_cast<std::int16_t>(Floor(kStarSkyHeight * random.Next()));
  }
}

}  // namespace

void PlaceStars(GameState& state, RandomSource& random, StarPixels& stars) {
  AddToSingle(state.StarClock, kClockStep);
  // StarPeriod is 0 at first, so the first call scatters; the clock is reset to 0 and reaches 100
  // after 200 more calls.
  if (state.StarClock >= state.StarPeriod) ScatterStars(state, random);
  for (int i = 0; i < kStarCount; ++i) {
    // Each star takes one draw on every call: 101 draws per call, plus 202 on a call that
    // scatters.
    stars[i] = {state.StarX[i], state.StarY[i], state.StarColors[Floor(2 * random.Next())]};
  }
}

void RoutStelle(GameState& state, Canvas& canvas, RandomSource& random) {
  StarPixels stars;
  PlaceStars(state, random, stars);
  for (const StarPixel& star : stars) canvas.PSet(star.x, star.y, star.colour);
}

}  // namespace tarvolix
