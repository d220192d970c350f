#include "starfield.h"

namespace tarvolix {

namespace {

constexpr std::int16_t kScatterPeriod = 100;
constexpr double kClockStep = 0.5;
constexpr int kSkyWidth = 640;
constexpr int kSkyHeight = 480;

void ScatterStars(GameState& state, RandomSource& random) {
  state.StarPeriod = kScatterPeriod;
  state.StarClock = 0;
  for (int i = 0; i < kStarCount; ++i) {
    state.StarX[i] = static_cast<std::int16_t>(Floor(kSkyWidth * random.Next()));
    state.StarY[i] = static_cast<std::int16_t>(Floor(kSkyHeight * random.Next()));
  }
}

}  // namespace

void RoutStelle(GameState& state, Canvas& canvas, RandomSource& random) {
  AddToSingle(state.StarClock, kClockStep);
  if (state.StarClock >= state.StarPeriod) ScatterStars(state, random);
  for (int i = 0; i < kStarCount; ++i) {
    const Colour colour = state.StarColors[Floor(2 * random.Next())];
    canvas.PSet(state.StarX[i], state.StarY[i], colour);
  }
}

}  // namespace tarvolix
