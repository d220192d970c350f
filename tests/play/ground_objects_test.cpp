/*
 * Tests the handling of ground targets. AddObj places a map column's target into a free slot of
 * its list, DrawObjs and RiseRockets draw members and free them at the edges, and whole ticks on
 * flat ground place and scroll targets with the ground. t refers to the tables inside the game's
 * own state, so slots and map columns set there are what MainProg reads.
 */
#include <gtest/gtest.h>

#include "play/ground_objects.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockColour;
using testing::BlockSheet;
using testing::GameFixture;

class GroundObjectsTest : public ::testing::Test {
 protected:
  PixelImage sheet = BlockSheet();
  GameFixture f{sheet};
  GameState& s = f.s;
  BaseLib& t = f.s.Tables;

  // Height 20 puts the ground's top row at 300 - 20 = 280, which the tests read.
  void SetUp() override { f.StartOnFlatGround(20); }
};

TEST_F(GroundObjectsTest, AddObjTakesTheFirstFreeSlotAndStandsOnTheGround) {
  t.FuelTanks[0].Active = kTrue;
  t.LevelMap[700] = {40, 2, 0};
  // The target of map column 700 (100 + 600) goes to slot 1 because slot 0 is taken. It stands its
  // 32-pixel frame on ground of height 40 at y 228, and the column is marked placed.
  AddObj(t.FuelTanks, t, 100, 600);
  EXPECT_EQ(t.FuelTanks[1].Active, kTrue);
  EXPECT_EQ(t.FuelTanks[1].X, 700);
  EXPECT_EQ(t.FuelTanks[1].Y, 300 - 40 - 32);
  EXPECT_EQ(t.LevelMap[700][kPlacedRow], 1);
}

TEST_F(GroundObjectsTest, PlacingColumnShowsNoGroundThenTheTargetScrollsWithTheGround) {
  t.LevelMap[304] = {20, 3, 0};  // a dome, at screen x 300 in the first tick
  f.Ticks(1);
  ASSERT_EQ(t.Domes[0].Active, kTrue);
  // 248 = 300 - 20 - 32: the dome's frame stands on the ground.
  EXPECT_EQ(t.Domes[0].Y, 248);
  EXPECT_EQ(f.canvas.Point(300, 290), 0) << "the column that places a target shows no ground in that tick";
  EXPECT_EQ(f.canvas.Point(299, 290), kRed);
  EXPECT_EQ(f.canvas.Point(299, 280), kWhite) << "the top pixel of the ground";
  f.Ticks(1);
  // One tick later the dome has scrolled 4 left to 296, and its block shows at offset (8, 16).
  EXPECT_EQ(f.canvas.Point(296 + 8, 248 + 16), BlockColour(5));
  EXPECT_EQ(f.canvas.Point(296, 290), kRed) << "placed once: the ground shows again";
}

TEST_F(GroundObjectsTest, FullListLeavesTheTargetUnplacedAsAGapInTheGround) {
  // With every dome slot busy, the column cannot be placed and keeps drawing as a black gap as it
  // scrolls.
  for (GroundObj& slot : t.Domes) slot = {5000, 100, kTrue};
  t.LevelMap[304] = {20, 3, 0};
  f.Ticks(3);  // ScrollPos 12: the column is at screen x 292
  EXPECT_EQ(t.LevelMap[304][kPlacedRow], 0);
  EXPECT_EQ(f.canvas.Point(292, 290), 0);
  EXPECT_EQ(f.canvas.Point(291, 290), kRed);
  EXPECT_EQ(f.canvas.Point(293, 290), kRed);
  // Freeing one slot lets the very next tick place the waiting dome in it.
  t.Domes[9].Active = kFalse;
  f.Ticks(1);
  EXPECT_EQ(t.Domes[9].Active, kTrue) << "placed as soon as a slot is free";
  EXPECT_EQ(t.Domes[9].X, 304);
}

TEST_F(GroundObjectsTest, FirstTickPlacesEverythingOnScreenAndNothingBeforeColumnFour) {
  t.LevelMap[3] = {20, 2, 0};
  t.LevelMap[4] = {20, 2, 0};
  t.LevelMap[643] = {20, 5, 0};
  t.LevelMap[644] = {20, 5, 0};
  // The first tick places columns 4 to 643, 640 columns, and leaves the columns on either side
  // unplaced.
  f.Ticks(1);
  EXPECT_EQ(t.LevelMap[3][kPlacedRow], 0);
  EXPECT_EQ(t.LevelMap[4][kPlacedRow], 1);
  EXPECT_EQ(t.LevelMap[643][kPlacedRow], 1);
  EXPECT_EQ(t.LevelMap[644][kPlacedRow], 0);
}

TEST_F(GroundObjectsTest, MembersPastTheLeftEdgeAreDrawnOnceMoreThenFreed) {
  for (const int screen_x : {0, -1, -4}) {
    t.GroundRockets[2] = {static_cast<std::int16_t>(100 + screen_x), 200, kTrue};
    f.canvas.Cls();
    DrawObjs(f.canvas, sheet, t.GroundRockets, kFrameGroundRocket, 100);
    // With scroll 100, the member's screen x is its X less 100. It is drawn even left of 0, and
    // only a screen x below 0 frees it.
    EXPECT_EQ(f.canvas.Point(screen_x + 8, 216), BlockColour(1)) << screen_x;
    EXPECT_EQ(t.GroundRockets[2].Active, screen_x < 0 ? kFalse : kTrue) << screen_x;
  }
}

TEST_F(GroundObjectsTest, RisingRocketsClimbOnePixelPerTickUntilGone) {
  t.FlyRockets[0] = {300, 100, kTrue};
  // Each call lifts a rocket by 1 after drawing it where it was. Reaching -32, a full frame above
  // the top, frees it.
  RiseRockets(f.canvas, sheet, t.FlyRockets, 0);
  EXPECT_EQ(t.FlyRockets[0].Y, 99);
  EXPECT_EQ(f.canvas.Point(308, 116), BlockColour(2)) << "drawn where it was";
  t.FlyRockets[0].Y = -31;
  RiseRockets(f.canvas, sheet, t.FlyRockets, 0);
  EXPECT_EQ(t.FlyRockets[0].Y, -32);
  EXPECT_EQ(t.FlyRockets[0].Active, kFalse);
}

TEST_F(GroundObjectsTest, SaucersAreNeverDrawn) {
  t.Saucers[0] = {300, 100, kTrue};
  f.Ticks(1);
  EXPECT_NE(f.canvas.Point(300 - 4 + 15, 100 + 20), BlockColour(3));
}

}  // namespace
}  // namespace tarvolix
