#include <gtest/gtest.h>

#include <memory>

#include "level_generator.h"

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
    EXPECT_EQ(tables->LevelMap[0][kHeightRow], 1);
    EXPECT_EQ(tables->LevelMap[1][kHeightRow] >= 1, true);
    for (const MapColumn& column : tables->LevelMap) {
      ASSERT_GE(column[kHeightRow], 0);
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
  bool every_stretch;
};

TEST_F(LevelGeneratorTest, LevelsBringMoreTargetsAndKinds) {
  const LevelKinds cases[] = {{0, 3, false}, {1, 3, false}, {2, 4, false}, {4, 4, true}, {5, 5, true}, {9, 5, true}};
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
        if (c.every_stretch) {
          EXPECT_NE(kind, 0) << "level " << c.level;
        }
      }
    }
    EXPECT_EQ(highest, c.max_kind) << "level " << c.level;
    if (c.level == 0) {
      EXPECT_NEAR(double(targets) / stretches_total, 0.2, 0.05);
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
  ChangeLevel(*b, rb, 4567.52);
  EXPECT_NE(a->Tables.LevelMap, b->Tables.LevelMap);
}

}  // namespace
}  // namespace tarvolix
