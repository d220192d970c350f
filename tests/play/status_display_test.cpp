#include <gtest/gtest.h>

#include "play_test_support.h"
#include "status_display.h"

namespace tarvolix {
namespace {

using testing::TestTypeface;

constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kDarkRed = Rgb(200, 0, 0);

class StatusTest : public ::testing::Test {
 protected:
  Canvas canvas{TestTypeface()};
  std::unique_ptr<GameState> state = std::make_unique<GameState>();

  // The right-most column of the row that has the colour, or -1.
  int RightMost(int y, Colour colour, int from, int to) {
    int found = -1;
    for (int x = from; x <= to; ++x) found = canvas.Point(x, y) == colour ? x : found;
    return found;
  }
};

TEST_F(StatusTest, FuelGaugeFillsToTheRoundedFuel) {
  const struct {
    float fuel;
    int right;
  } cases[] = {{300, 580}, {0.4F, 280}, {0.5F, 280}, {1.5F, 282}, {150.5F, 430}, {-0.4F, 280}, {-0.6F, -1}, {-4, -1}};
  for (const auto& c : cases) {
    canvas.Cls();
    state->Fuel = c.fuel;
    DrawStatus(canvas, *state);
    EXPECT_EQ(RightMost(437, kBlue, 270, 600), c.right) << "fuel " << c.fuel;
    EXPECT_EQ(canvas.Point(279, 437), kGreen);
    EXPECT_EQ(canvas.Point(580, 431), kGreen);
  }
}

TEST_F(StatusTest, ProgressFillsWholeStages) {
  // The fill's last column lies under the green divider that closes its stage.
  const struct {
    std::int16_t scroll;
    int last_red;
  } cases[] = {{0, -1}, {1999, -1}, {2000, 187}, {4000, 275}, {9364, 451}};
  for (const auto& c : cases) {
    canvas.Cls();
    state->ScrollPos = c.scroll;
    DrawStatus(canvas, *state);
    int last_red = -1;
    for (int y = 3; y <= 11; ++y) last_red = std::max(last_red, RightMost(y, kDarkRed, 90, 545));
    EXPECT_EQ(last_red, c.last_red) << "scroll " << c.scroll;
    EXPECT_EQ(canvas.Point(540, 7), kGreen);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(canvas.Point(100 + 88 * k, 7), kGreen) << "divider " << k;
  }
}

TEST_F(StatusTest, TextsAreWhiteAtTheirPlaces) {
  state->Score = 1250;
  state->Lives = 3;
  DrawStatus(canvas, *state);
  const int lefts[] = {10, 150, 240, 102, 190, 278, 366, 454};
  const int tops[] = {430, 430, 430, 1, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    int white = 0;
    for (int y = tops[i]; y < tops[i] + 14; ++y) {
      for (int x = lefts[i]; x < lefts[i] + 30; ++x) white += canvas.Point(x, y) == kWhite ? 1 : 0;
    }
    EXPECT_GT(white, 10) << "text at " << lefts[i] << "," << tops[i];
  }
}

TEST_F(StatusTest, NumbersFollowTheirLabelsDirectly) {
  // The score line prints as one text: it must look exactly like "SCORE: 1250" printed at once.
  state->Score = 1250;
  state->Lives = 3;
  DrawStatus(canvas, *state);
  Canvas reference(TestTypeface());
  reference.SetCurrentX(10);
  reference.SetCurrentY(430);
  reference.Print("SCORE: 1250");
  reference.SetCurrentX(150);
  reference.SetCurrentY(430);
  reference.Print("LIVES: 3");
  for (int y = 430; y < 446; ++y) {
    for (int x = 0; x < 230; ++x) ASSERT_EQ(canvas.Point(x, y) == kWhite, reference.Point(x, y) == kWhite) << x << "," << y;
  }
}

}  // namespace
}  // namespace tarvolix
