/*
 * Checks the landscape generator over forty seeds. The ground must stay in range and move at most
 * one pixel per column, flat stretches must last 32 columns and alone carry targets, and each
 * level must give its share and kinds of targets. ReferenceLevel writes the generation out step by
 * step, and ChangeLevel must match it column for column and leave the random source at the same
 * next draw. Further tests check what ChangeLevel resets and that the same clock gives the same
 * map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "play/level_generator.h"

namespace tarvolix {
namespace {

constexpr int kSeeds = 40;

struct Stretch {
  int first;
  int length;
};

// Maximal runs of equal heights: outside a flat stretch the ground moves every column.
std::vector<Stretch> FlatStretches(const BaseLib& t) {
  std::vector<Stretch> stretches;
  int first = 0;
  for (int c = 1; c <= kMapColumns; ++c) {
    // A run closes where a column's height differs from the run's first, or at the map's end. Runs
    // of one column are dropped: heights 5 5 5 6 close the run from 0 at c = 3 with length 3.
    if (c == kMapColumns || t.LevelMap[c][kHeightRow] != t.LevelMap[first][kHeightRow]) {
      if (c - first > 1) stretches.push_back({first, c - first});
      first = c;
    }
  }
  return stretches;
}

class LevelGeneratorTest : public ::testing::Test {
 protected:
  std::unique_ptr<BaseLib> tables = std::make_unique<BaseLib>();
  RandomSource random;

  void Generate(std::int16_t level, std::uint64_t seed) {
    *tables = BaseLib{};
    random.Seed(seed);
    GenerateLandscape(*tables, level, random);
  }
};

TEST_F(LevelGeneratorTest, GroundStartsAtOneAndStaysWithinItsRange) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Generate(0, seed);
    // Column 0 already takes the first step: height 0 + step 1.
    EXPECT_EQ(tables->LevelMap[0][kHeightRow], 1);
    EXPECT_EQ(tables->LevelMap[1][kHeightRow] >= 1, true);
    for (const MapColumn& column : tables->LevelMap) {
      ASSERT_GE(column[kHeightRow], 0);
      // 190 = 100 + 90, the highest turning point, since a peak is 10 * floor(10r) with r below 1,
      // that is 0 to 90.
      ASSERT_LE(column[kHeightRow], 190);
    }
  }
}

TEST_F(LevelGeneratorTest, GroundMovesOnePixelPerColumnOutsideFlatStretches) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Generate(3, seed);
    for (int c = 1; c < kMapColumns; ++c) {
      ASSERT_LE(std::abs(tables->LevelMap[c][kHeightRow] - tables->LevelMap[c - 1][kHeightRow]), 1);
    }
  }
}

TEST_F(LevelGeneratorTest, FlatStretchesAreThirtyTwoColumnsWithTargetsOnlyAtTheirStart) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Generate(0, seed);
    const auto stretches = FlatStretches(*tables);
    ASSERT_GT(stretches.size(), 20U);
    std::vector<bool> starts(kMapColumns, false);
    for (const Stretch& stretch : stretches) {
      // A stretch that runs into the map's end may be cut short, so only the earlier stretches
      // must be 32 long.
      if (stretch.first + stretch.length < kMapColumns) {
        EXPECT_EQ(stretch.length, 32) << "at " << stretch.first;
      }
      starts[stretch.first] = true;
    }
    for (int c = 0; c < kMapColumns; ++c) {
      if (tables->LevelMap[c][kKindRow] != 0) {
        ASSERT_TRUE(starts[c]) << "target off a stretch's start at " << c;
      }
    }
  }
}

struct LevelKinds {
  std::int16_t level;
  int max_kind;
  double target_share;  // of the flat stretches that carry a target
};

TEST_F(LevelGeneratorTest, LevelsBringMoreTargetsAndKinds) {
  // A target's chance is 1 in (5 - level) with a floor of 1: 1/5 at level 0, 1/2 at level 3 and
  // every stretch from level 4 on. Kinds reach 3 at levels 0 and 1, 4 at levels 2 to 4 and 5
  // above.
  const LevelKinds cases[] = {{0, 3, 1.0 / 5}, {1, 3, 1.0 / 4}, {2, 4, 1.0 / 3}, {3, 4, 1.0 / 2},
                              {4, 4, 1},       {5, 5, 1},       {9, 5, 1}};
  for (const LevelKinds& c : cases) {
    int highest = 0;
    int stretches_total = 0;
    int targets = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      Generate(c.level, seed);
      for (const Stretch& stretch : FlatStretches(*tables)) {
        const int kind = tables->LevelMap[stretch.first][kKindRow];
        ++stretches_total;
        targets += kind != 0 ? 1 : 0;
        highest = std::max(highest, kind);
      }
    }
    EXPECT_EQ(highest, c.max_kind) << "level " << c.level;
    if (c.target_share == 1) {
      EXPECT_EQ(targets, stretches_total) << "level " << c.level << ": every stretch carries a target";
    } else {
      EXPECT_NEAR(double(targets) / stretches_total, c.target_share, 0.03) << "level " << c.level;
    }
  }
}

// The generation written out step by step, as plainly as it reads, with its
// own working values: the generator must make the same map from the same
// draws, and make exactly as many draws.
void ReferenceLevel(BaseLib& t, std::int16_t NumLev, RandomSource& random, double clock) {
  random.Reseed(clock);
  for (MapColumn& column : t.LevelMap) column = {0, 0, 0};
  std::int16_t height = 0;
  std::int16_t step = 0;
  std::int16_t peak = 0;
  std::int16_t flat_counter = 0;
  std::int16_t saved_step = 0;
  std::int16_t kinds = 0;
  std::int16_t odds = 0;
  step = 1;
  peak = static_cast<std::int16_t>(10 * std::floor(10 * random.Next()));
  // Writes 10001 columns, 0 to 10000. The height steps first, then turns at 0 or at 100 + peak,
  // drawing a new peak at each turn.
  for (int c = 0; c <= 10000; ++c) {
    height = static_cast<std::int16_t>(height + step);
    if (height <= 0) {
      step = static_cast<std::int16_t>(-step);
      peak = static_cast<std::int16_t>(10 * std::floor(10 * random.Next()));
    }
    if (height >= 100 + peak) {
      step = static_cast<std::int16_t>(-step);
      peak = static_cast<std::int16_t>(10 * std::floor(10 * random.Next()));
    }
    // One draw is taken in every column, flat or not, so the count of draws follows the columns.
    const double r = random.Next();
    // floor(20r) == 1 has a chance of 1 in 20, and a stretch can only start while none is running.
    if (std::floor(20 * r) == 1 && flat_counter == 0) {
      saved_step = step;
      step = 0;
      if (NumLev == 0 || NumLev == 1) {
        kinds = 3;
      } else if (NumLev >= 2 && NumLev <= 4) {
        kinds = 4;
      } else {
        kinds = 5;
      }
      odds = static_cast<std::int16_t>(5 - NumLev);
      if (odds < 1) odds = 1;
      // floor(odds * r) + 1 == 1 holds for r below 1/odds. The target goes on the stretch's first
      // column, with a kind from 1 to kinds.
      if (std::floor(odds * random.Next()) + 1 == 1) {
        t.LevelMap[c][1] = static_cast<std::int16_t>(std::floor(kinds * random.Next()) + 1);
      }
    }
    // The starting column counts as 1, so columns c to c + 31 share one height, 32 flat columns,
    // before the saved step returns.
    if (step == 0) {
      flat_counter = static_cast<std::int16_t>(flat_counter + 1);
      if (flat_counter == 32) {
        flat_counter = 0;
        step = saved_step;
      }
    }
    t.LevelMap[c][0] = height;
  }
}

// The first column where the two maps differ in any row, or -1.
int FirstDifferentColumn(const BaseLib& a, const BaseLib& b) {
  for (int c = 0; c < kMapColumns; ++c) {
    if (a.LevelMap[c] != b.LevelMap[c]) return c;
  }
  return -1;
}

TEST(ChangeLevelTest, MakesTheSameMapFromTheSameDrawsAsTheStepsWrittenOut) {
  const std::int16_t levels[] = {0, 1, 2, 3, 4, 5, 6, 30};
  const double clocks[] = {0.0, 1000.25, 43210.5, 86399.99};
  auto state = std::make_unique<GameState>();
  auto reference = std::make_unique<BaseLib>();
  for (const std::int16_t level : levels) {
    for (const double clock : clocks) {
      RandomSource random;
      RandomSource reference_random;
      state->Level = level;
      ChangeLevel(*state, random, clock);
      ReferenceLevel(*reference, level, reference_random, clock);
      EXPECT_EQ(FirstDifferentColumn(state->Tables, *reference), -1) << "level " << level << ", clock " << clock;
      // Equal next draws show both took the same number of draws for the map.
      EXPECT_EQ(random.Next(), reference_random.Next())
          << "level " << level << ", clock " << clock << ": the next draw after the map";
    }
  }
}

TEST(ChangeLevelTest, ResetsTheLevelWhateverItHeld) {
  auto state = std::make_unique<GameState>();
  RandomSource random;
  state->ScrollPos = 1234;
  state->LeftHeld = state->FireHeld = state->BombHeld = kTrue;
  state->Tables.LevelMap[77] = {5, 2, 1};
  state->Tables.Saucers[3] = {10, 20, kTrue};
  state->Tables.Domes[15].Active = kTrue;
  state->ExplPhase = 1.5F;
  state->Level = 2;
  ChangeLevel(*state, random, 1000.25);
  // ChangeLevel clears the scroll, held keys, every slot's Active flag (keeping its X), the
  // explosion and all placed flags, but leaves Level as it was.
  EXPECT_EQ(state->ScrollPos, 0);
  EXPECT_EQ(state->LeftHeld | state->FireHeld | state->BombHeld, 0);
  EXPECT_EQ(state->Tables.Saucers[3].Active, kFalse);
  EXPECT_EQ(state->Tables.Saucers[3].X, 10) << "a freed slot keeps its place";
  EXPECT_EQ(state->Tables.Domes[15].Active, kFalse);
  EXPECT_EQ(state->ExplX, -100);
  EXPECT_EQ(state->ExplPhase, 0.0F);
  for (const MapColumn& column : state->Tables.LevelMap) ASSERT_EQ(column[kPlacedRow], 0);
  EXPECT_EQ(state->Level, 2);
}

TEST(ChangeLevelTest, SameClockGivesTheSameLevel) {
  auto a = std::make_unique<GameState>();
  auto b = std::make_unique<GameState>();
  RandomSource ra;
  RandomSource rb;
  ChangeLevel(*a, ra, 4567.5);
  ChangeLevel(*b, rb, 4567.5);
  EXPECT_EQ(a->Tables.LevelMap, b->Tables.LevelMap);
  // A clock only 0.02 later gives a different map.
  ChangeLevel(*b, rb, 4567.52);
  EXPECT_NE(a->Tables.LevelMap, b->Tables.LevelMap);
}

}  // namespace
}  // namespace tarvolix
