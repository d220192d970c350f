/*
 * Tests hit detection. HitObj matches a 3 by 3 square against a member's 16 by 16 box, and
 * CollSpri walks the target lists to score, refill fuel and restart the explosion. CollFire and
 * Collision read single canvas pixels, and two whole ticks show hits where picture pixels and
 * boxes disagree. The HitTest fixture keeps a GameState on the heap and hands its tables and a
 * RandomSource straight to the functions.
 */
#include <gtest/gtest.h>

#include <set>

#include "play/hit_tests.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockColour;
using testing::BlockSheet;
using testing::GameFixture;
using testing::TestTypeface;

class HitTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameState> state = std::make_unique<GameState>();
  BaseLib& t = state->Tables;
  RandomSource random;
};

TEST_F(HitTest, SquareHitsTheBoxFromOneLeftAndAboveToItsLastPixel) {
  // A member at screen (100, 200) has its box at columns 108 to 123 and rows 216 to 231.
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {{107, 215, true},  {123, 231, true},  {106, 220, false}, {124, 220, false},
                        {110, 214, false}, {110, 232, false}, {115, 223, true}};
  for (const Case& c : cases) {
    // X 150 at a scroll of 50 puts the member at screen x 100.
    t.Domes[0] = {150, 200, kTrue};
    // The square spans x to x + 2. It hits from (107, 215), one left of and one above the box,
    // until its corner is at the box's last pixel (123, 231). A hit frees the member.
    const Rect square{c.x, c.y, c.x + 2, c.y + 2};
    EXPECT_EQ(HitObj(t.Domes, 0, 50, square), ToFlag(c.hit)) << c.x << "," << c.y;
    EXPECT_EQ(t.Domes[0].Active, ToFlag(!c.hit));
  }
}

TEST_F(HitTest, LowerSlotWinsThenTheEarlierList) {
  t.FlyRockets[3] = {100, 200, kTrue};
  t.GroundRockets[2] = {100, 200, kTrue};
  t.Domes[2] = {100, 200, kTrue};
  // All three stand at one place, and each call scores and frees one of them. Slot 2 goes before
  // slot 3, and between equal slots the ground rocket's list goes before the domes. The fourth
  // call finds nothing.
  EXPECT_EQ(CollSpri(*state, random, 115, 220, 0), kTrue);
  EXPECT_EQ(state->Score, 50);
  EXPECT_EQ(t.GroundRockets[2].Active, kFalse);
  EXPECT_EQ(t.Domes[2].Active, kTrue);
  EXPECT_EQ(CollSpri(*state, random, 115, 220, 0), kTrue);
  EXPECT_EQ(state->Score, 50 + 800);
  EXPECT_EQ(CollSpri(*state, random, 115, 220, 0), kTrue);
  EXPECT_EQ(state->Score, 50 + 800 + 80);
  EXPECT_EQ(CollSpri(*state, random, 115, 220, 0), kFalse);
}

TEST_F(HitTest, HitScoresAndRestartsTheExplosionWhereTheTargetStood) {
  struct Case {
    ObjList BaseLib::*list;
    std::int32_t points;
  };
  const Case cases[] = {{&BaseLib::FlyRockets, 80},
                        {&BaseLib::GroundRockets, 50},
                        {&BaseLib::FuelTanks, 150},
                        {&BaseLib::Domes, 800},
                        {&BaseLib::Saucers, 100}};
  for (const Case& c : cases) {
    state->Score = 1000;
    state->ExplPhase = 3;
    (t.*c.list)[7] = {340, 150, kTrue};
    EXPECT_EQ(CollSpri(*state, random, 50, 170, 300), kTrue);
    EXPECT_EQ(state->Score, 1000 + c.points);
    EXPECT_EQ(state->ExplX, 40);
    EXPECT_EQ(state->ExplY, 150);
    EXPECT_EQ(state->ExplPhase, 0.0F);
  }
}

TEST_F(HitTest, FuelTankRefillsUpToAFullTank) {
  // A tank adds 20 up to a cap of 300: 290 gives 300, 100 gives 120 and -2 gives 18.
  const float cases[][2] = {{290, 300}, {300, 300}, {100, 120}, {-2, 18}};
  for (const auto& c : cases) {
    state->Fuel = c[0];
    t.FuelTanks[0] = {100, 200, kTrue};
    ASSERT_EQ(CollSpri(*state, random, 115, 220, 0), kTrue);
    EXPECT_FLOAT_EQ(state->Fuel, c[1]) << "from " << c[0];
  }
}

TEST_F(HitTest, MysteryScoresMultiplesOfTenFromTenToAThousand) {
  std::set<std::int32_t> seen;
  // The test expects 5000 hits to show all 100 multiples of 10 from 10 to 1000.
  for (int i = 0; i < 5000; ++i) {
    state->Score = 0;
    t.Mysteries[0] = {100, 200, kTrue};
    ASSERT_EQ(CollSpri(*state, random, 115, 220, 0), kTrue);
    ASSERT_EQ(state->Score % 10, 0);
    ASSERT_GE(state->Score, 10);
    ASSERT_LE(state->Score, 1000);
    seen.insert(state->Score);
  }
  EXPECT_EQ(seen.size(), 100U);
}

TEST(PixelTest, OnlyBlackAndNearWhiteAreEmpty) {
  Canvas canvas(TestTypeface());
  const struct {
    Colour colour;
    bool solid;
  } cases[] = {{0, false}, {0xFFFFFE, false}, {0xFFFFFF, true}, {kRed, true}, {Rgb(33, 222, 0), true}, {1, true}};
  for (const auto& c : cases) {
    canvas.Cls();
    canvas.PSet(201, 101, c.colour);
    // The point set at (201, 101) is found from (200, 100) but not from (202, 100), so the pixel
    // tested is the one down and to the right of the given point.
    EXPECT_EQ(CollFire(canvas, 200, 100), ToFlag(c.solid)) << std::hex << c.colour;
    EXPECT_EQ(CollFire(canvas, 202, 100), kFalse);
  }
  EXPECT_EQ(CollFire(canvas, 631, 10), kTrue) << "off the canvas is solid";
}

TEST(PixelTest, ShipFeelsOnlyTheRowsAboveAndBelowItsPicture) {
  Canvas canvas(TestTypeface());
  struct Case {
    int x, y;
    bool hit;
  };
  // Collision at (100, 50) feels columns 100 to 131 on rows 58 and 70 only, that is 8 and 20 rows
  // below the given y.
  const Case cases[] = {{100, 58, true}, {131, 70, true},  {100, 59, false}, {115, 65, false},
                        {99, 58, false}, {132, 70, false}, {115, 71, false}};
  for (const Case& c : cases) {
    canvas.Cls();
    canvas.PSet(c.x, c.y, kRed);
    EXPECT_EQ(Collision(canvas, 100, 50), ToFlag(c.hit)) << c.x << "," << c.y;
  }
}

TEST(HitInPlayTest, PictureOutsideTheBoxStopsTheShotWithoutPoints) {
  PixelImage sheet = BlockSheet();
  // A fuel tank with one more painted column, 24, outside its 16 x 16 box.
  for (int y = 16; y < 32; ++y) sheet.pixels[y * 320 + 4 * 32 + 24] = PixelFromColour(BlockColour(4));
  GameFixture f(sheet);
  f.StartOnFlatGround();
  // X 204 is screen x 200 after one scroll of 4, so the shot reaching 224 meets column 24. That
  // picture pixel stops the shot, but the box misses it, so nothing scores.
  f.s.Tables.FuelTanks[0] = {4 + 200, 240, kTrue};  // on screen at x 200 after one scroll
  f.s.ShotActive = kTrue;
  f.s.ShotX = 218;  // flies to 224: the tank's column 24
  f.s.ShotY = 260;
  f.game.MainProg();
  EXPECT_EQ(f.s.ShotActive, kFalse);
  EXPECT_EQ(f.s.Score, 0);
  EXPECT_EQ(f.s.Tables.FuelTanks[0].Active, kTrue);
}

TEST(HitInPlayTest, TargetFreedThisTickStillStopsTheBombAndTheShip) {
  PixelImage sheet = BlockSheet();
  GameFixture f(sheet);
  f.StartOnFlatGround();
  // The shot frees a dome right under the ship's lower edge; the dome stays on the
  // canvas for the rest of the tick, so the bomb falling into it and the ship both meet it.
  f.s.ShipX = 100;
  f.s.ShipY = 60;
  f.s.Tables.Domes[0] = {4 + 100, 64, kTrue};  // picture on columns 108 to 123, rows 80 to 95; box the same
  f.s.ShotActive = kTrue;
  f.s.ShotX = 104;  // flies to 110
  f.s.ShotY = 81;
  f.s.BombActive = kTrue;
  f.s.BombTicks = 4;  // past its drift: falls straight to (112, 88)
  f.s.BombX = 112;
  f.s.BombY = 84;
  f.game.MainProg();
  EXPECT_EQ(f.s.Tables.Domes[0].Active, kFalse);
  EXPECT_EQ(f.s.Score, 800) << "the dome scores once, for the shot";
  EXPECT_EQ(f.s.ShotActive, kFalse);
  EXPECT_EQ(f.s.BombActive, kFalse) << "the bomb meets the freed dome's pixels";
  EXPECT_EQ(f.s.BombX, 0);
  EXPECT_EQ(f.s.BombY, 0);
  EXPECT_EQ(f.s.BombTicks, 0);
  for (int y = 88; y <= 90; ++y) {
    for (int x = 112; x <= 114; ++x) EXPECT_NE(f.canvas.Point(x, y), kRed) << "the stopped bomb is not drawn";
  }
  EXPECT_EQ(f.s.ShipHit, kTrue) << "row 20 below the ship reads the dome drawn before the shot";
}

}  // namespace
}  // namespace tarvolix
