/*
 * Tests the ten-entry high-score helpers. FindPlace picks the index a score would take, and
 * InsertAt puts the score there, pushing the lower entries down and dropping the tenth. Two text
 * helpers format the new-score announcement and the score label. The insertion cases show that a
 * score must beat an entry strictly: an equal score goes below its equals, and a score equal to
 * the tenth does not enter at all.
 */
#include "scores/hi_score_table.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace tarvolix {
namespace {

constexpr HiScoreTable kFresh{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
constexpr HiScoreTable kSteps{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000};
constexpr HiScoreTable kTiedMiddle{5000, 4000, 3000, 2000, 1000, 1000, 1000, 1000, 1000, 1000};
constexpr HiScoreTable kMinusOnes{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// One insertion scenario: place is nullopt when the score should not enter, and after is the table
// expected once any insertion is done.
struct InsertionCase {
  std::string name;
  HiScoreTable table;
  std::int32_t score;
  std::optional<int> place;
  HiScoreTable after;
};

void PrintTo(const InsertionCase& c, std::ostream* out) { *out << c.name; }

class InsertionTest : public testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionTest, FindsThePlaceAndShiftsTheRest) {
  const InsertionCase& c = GetParam();
  HiScoreTable table = c.table;
  const std::optional<int> place = FindPlace(table, c.score);
  EXPECT_EQ(place, c.place);
  // Inserting only when a place was found means that cases with no place check that the table
  // comes back unchanged.
  if (place) InsertAt(table, *place, c.score);
  EXPECT_EQ(table, c.after);
}

// The name generator reuses each case's name, so the names must stay unique and valid as gtest
// test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertionTest,
    testing::Values(
        InsertionCase{"EqualToFreshTableEntersNothing", kFresh, 1000, std::nullopt, kFresh},
        InsertionCase{
            "OneMoreTakesFirstPlace", kFresh, 1001, 0, {1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        InsertionCase{"BeatingOnlyTheTenthMovesNothingElse",
                      kSteps,
                      1500,
                      9,
                      {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1500}},
        InsertionCase{"EqualToTheTenthDoesNotEnter", kSteps, 1000, std::nullopt, kSteps},
        InsertionCase{"TieGoesBelowTheEqualEntry",
                      kTiedMiddle,
                      3000,
                      3,
                      {5000, 4000, 3000, 3000, 2000, 1000, 1000, 1000, 1000, 1000}},
        InsertionCase{"BestScoreDropsTheOldTenth",
                      kSteps,
                      20000,
                      0,
                      {20000, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000}},
        InsertionCase{"ZeroBeatsATableOfMinusOnes", kMinusOnes, 0, 0, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        InsertionCase{"MinusOneDoesNotBeatMinusOnes", kMinusOnes, -1, std::nullopt, kMinusOnes},
        InsertionCase{"NegativeScoreBetweenNegatives",
                      {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10},
                      -5,
                      5,
                      {-1, -2, -3, -4, -5, -5, -6, -7, -8, -9}}),
    [](const testing::TestParamInfo<InsertionCase>& info) { return info.param.name; });

TEST(NewHighScoreTextTest, NamesThePlaceFromOneAndTheScore) {
  // The place is zero-based, so index 2 is shown as POS: 3.
  EXPECT_EQ(NewHighScoreText(2, 12500), "New High Score. - POS: 3 - 12500");
  EXPECT_EQ(NewHighScoreText(0, 1001), "New High Score. - POS: 1 - 1001");
  EXPECT_EQ(NewHighScoreText(9, 1500), "New High Score. - POS: 10 - 1500");
  EXPECT_EQ(NewHighScoreText(0, -3), "New High Score. - POS: 1 - -3");
}

TEST(ScoreLabelTextTest, PlainDecimalWithoutSeparatorsOrPadding) {
  const struct {
    std::int32_t score;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {1000, "1000"},
      {1234567, "1234567"},
      {-1, "-1"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  // The int32 extremes check that the minimum's sign and all ten digits come through.
  for (const auto& c : cases) EXPECT_EQ(ScoreLabelText(c.score), c.text) << c.score;
}

}  // namespace
}  // namespace tarvolix
