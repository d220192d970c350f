/*
 * Builds a level's map one column at a time from the random source. Heights zigzag up by one per
 * column to a random summit and back down to 0. Now and then a flat stretch of 32 columns starts,
 * and its first column may carry a target kind. ChangeLevel reseeds first, so the same seed and
 * level give the same map.
 */
#include "play/level_generator.h"

#include <algorithm>

namespace tarvolix {

namespace {

constexpr int kFlatLength = 32;
constexpr int kBaseSummit = 100;
constexpr int kFlatChance = 20;  // a flat stretch begins when floor(20 r) = 1

// One of 0, 10, ..., 90: the terrain turns down at 100 + peak.
std::int16_t DrawPeak(RandomSource& random) { return static_cast<std::int16_t>(10 * Floor(10 * random.Next())); }

std::int16_t KindsAt(std::int16_t level) {
  // Levels 0 and 1 roll kinds 1 to 3, levels 2 to 4 roll kinds 1 to 4, and later levels roll kinds
  // 1 to 5.
  if (level <= 1) return 3;
  if (level <= 4) return 4;
  return 5;
}

// Rolls whether the flat stretch beginning at this column carries a target, and which.
void PlaceObjectMaybe(MapColumn& column, std::int16_t level, RandomSource& random) {
  const std::int16_t kinds = KindsAt(level);
  // Floor(odds r) is 0 with chance 1/odds: 1 in 5 at level 0, and every time from level 4 on.
  const int odds = std::max(1, 5 - level);
  if (Floor(odds * random.Next()) + 1 == 1) {
    column[kKindRow] = static_cast<std::int16_t>(Floor(kinds * random.Next()) + 1);
  }
}

}  // namespace

void GenerateLandscape(BaseLib& tables, std::int16_t NumLev, RandomSource& random) {
  std::int16_t height = 0;
  std::int16_t step = 1;
  std::int16_t peak = DrawPeak(random);
  std::int16_t flat_counter = 0;
  std::int16_t saved_step = 0;
  for (MapColumn& column : tables.LevelMap) {
    // Height starts at 0 with step 1, so column 0 gets height 1.
    height = static_cast<std::int16_t>(height + step);
    if (height <= 0) {
      step = static_cast<std::int16_t>(-step);
      peak = DrawPeak(random);
    }
    // A peak of 30 turns the terrain down at height 130.
    if (height >= kBaseSummit + peak) {
      step = static_cast<std::int16_t>(-step);
      peak = DrawPeak(random);
    }
    // The draw is made on every column before the counter test, so each column uses at least one
    // draw whether or not a flat starts.
    if (Floor(kFlatChance * random.Next()) == 1 && flat_counter == 0) {
      saved_step = step;
      step = 0;
      PlaceObjectMaybe(column, NumLev, random);
    }
    // The counter grows only while the terrain is flat; on the 32nd flat column it resets and the
    // saved slope comes back.
    if (step == 0 && ++flat_counter == kFlatLength) {
      flat_counter = 0;
      step = saved_step;
    }
    column[kHeightRow] = height;
  }
}

void ChangeLevel(GameState& state, RandomSource& random, double seconds_since_midnight) {
  // Reseeding comes first so every draw, the first peak included, comes from the new seed;
  // LevelReset then zeroes the kind rows that generation leaves unrolled.
  random.Reseed(seconds_since_midnight);
  LevelReset(state);
  GenerateLandscape(state.Tables, state.Level, random);
}

}  // namespace tarvolix
