/*
 * Drives single ticks of the game's main program on flat ground and checks what each tick leaves
 * in the game state and on the canvas. The areas covered are the ship's movement limits, the shot
 * and bomb paths, the level end at the base, fuel, crashes, the last life and the game-over wait.
 * Each test starts from SetUp's fresh game and writes fields of the shared state reference s
 * directly. It then calls MainProg and reads back s, the fixture's canvas, and the messages and
 * waiting time its host records. The host's on_message and on_wait callbacks let a test sample the
 * canvas or move the clocks in the middle of a tick.
 */
#include <gtest/gtest.h>

#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockSheet;
using testing::GameFixture;

// Pure green, read here as the colour of the status line's gauge. Its absence at (279, 431) marks
// a last frame drawn without that line.
constexpr Colour kGaugeGreen = Rgb(0, 255, 0);

// Members initialise in declaration order, so the sheet exists before the fixture that takes it. s
// binds to the fixture's state, so tests can write fields without going through f.
class FrameTickTest : public ::testing::Test {
 protected:
  PixelImage sheet = BlockSheet();
  GameFixture f{sheet};
  GameState& s = f.s;

  void SetUp() override { f.StartOnFlatGround(); }

  // The tick in which the last life goes: the ship destroyed one step before its count ends.
  void LoseLastLife() {
    s.Lives = 1;
    s.ShipHit = kTrue;
    // 1.95 is below 2.0, the value at which the destroyed-ship count ends in
    // DestroyedShipReturnsOnTheTwentiethTick. So this single MainProg call ends the count and
    // takes the only life left.
    s.HitTimer = 1.95F;
    f.game.MainProg();
  }
};

// The held flags stay the same on every tick of a case. The loop counts ticks by xs and indexes ys
// with the same i, so ys must be at least as long as xs.
struct ShipMove {
  const char* name;
  Flag left, right, up, down;
  float start_x, start_y;
  std::vector<float> xs, ys;  // position after each tick
};

TEST_F(FrameTickTest, ShipStaysWithinItsLimits) {
  // The cases fix x to the range 2 to 598 and y to no higher than 12. Left and right together at 6
  // first go to 4 and then alternate 6, 4, but at 100 they drift left by 2 per tick. Up and down
  // together from 12 end at 14, but at 40 they cancel.
  const ShipMove cases[] = {
      {"left stops at 2", kTrue, kFalse, kFalse, kFalse, 6, 50, {2, 2, 2}, {50, 50, 50}},
      {"left and right alternate near the edge", kTrue, kTrue, kFalse, kFalse, 6, 50, {4, 6, 4, 6}, {50, 50, 50, 50}},
      {"left and right drift left", kTrue, kTrue, kFalse, kFalse, 100, 50, {98, 96}, {50, 50}},
      {"right stops at 598", kFalse, kTrue, kFalse, kFalse, 596, 50, {598, 598}, {50, 50}},
      {"up and down from 12 settle at 14", kFalse, kFalse, kTrue, kTrue, 50, 12, {50, 50, 50}, {14, 14, 14}},
      {"up and down above 12 cancel", kFalse, kFalse, kTrue, kTrue, 50, 40, {50, 50}, {40, 40}},
      {"up stops at 12", kFalse, kFalse, kTrue, kFalse, 50, 14, {50, 50}, {12, 12}},
  };
  for (const ShipMove& c : cases) {
    // Restarts the game for each case, so no position, shot or hit from the previous case carries
    // over.
    f.StartOnFlatGround();
    s.ShipX = c.start_x;
    s.ShipY = c.start_y;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      // The keys are set before every tick rather than once per case, so each tick sees the case's
      // keys whatever the previous tick left in them.
      s.LeftHeld = c.left;
      s.RightHeld = c.right;
      s.UpHeld = c.up;
      s.DownHeld = c.down;
      f.game.MainProg();
      EXPECT_EQ(s.ShipX, c.xs[i]) << c.name << ", tick " << i + 1;
      EXPECT_EQ(s.ShipY, c.ys[i]) << c.name << ", tick " << i + 1;
    }
  }
}

TEST_F(FrameTickTest, NewShotIsFirstDrawnSixPixelsOn) {
  s.FireHeld = kTrue;
  f.game.MainProg();
  EXPECT_EQ(s.ShotActive, kTrue);
  // From the ship's start at (50, 50), the shot sits at 50 + 32 + 6 = 88 across and 50 + 13 = 63
  // down. Its red 3 by 3 square covers columns 88 to 90 and rows 63 to 65, and column 91 stays
  // clear.
  EXPECT_EQ(s.ShotX, 50 + 32 + 6);
  EXPECT_EQ(s.ShotY, 50 + 13);
  for (int y = 63; y <= 65; ++y) {
    for (int x = 88; x <= 90; ++x) EXPECT_EQ(f.canvas.Point(x, y), kRed);
  }
  EXPECT_NE(f.canvas.Point(91, 63), kRed);
}

TEST_F(FrameTickTest, ShotEndsPastTheRightEdgeAndHoldingFireShootsAgain) {
  s.FireHeld = kTrue;
  f.game.MainProg();
  int ticks = 1;
  // The firing tick counts as 1. The cap of 200 makes a shot that never ends fail the count
  // instead of looping for ever.
  while (s.ShotActive != 0 && ticks < 200) {
    s.FireHeld = kFalse;
    f.game.MainProg();
    ++ticks;
  }
  EXPECT_EQ(ticks, 92) << "from 88 in steps of 6 the shot passes 632 on its 92nd tick";
  // An ended shot has both coordinates cleared to 0.
  EXPECT_EQ(s.ShotX, 0);
  EXPECT_EQ(s.ShotY, 0);
  // Fire held on the tick right after the shot ended starts a new shot at 88 in that same tick.
  s.FireHeld = kTrue;
  f.game.MainProg();
  EXPECT_EQ(s.ShotX, 88);
}

TEST_F(FrameTickTest, BombDriftsForFourTicksAndFalls) {
  s.BombHeld = kTrue;
  // The bomb moves 2 right on each of its first four ticks, 68 to 74, then holds x. It falls 4
  // every tick, so y reads 74, 78 and so on up to 94 on tick six.
  const int expected_x[] = {68, 70, 72, 74, 74, 74};
  for (int i = 0; i < 6; ++i) {
    f.game.MainProg();
    // BombHeld is held for the first tick only.
    s.BombHeld = kFalse;
    EXPECT_EQ(s.BombX, expected_x[i]) << "tick " << i + 1;
    EXPECT_EQ(s.BombY, 70 + 4 * (i + 1)) << "tick " << i + 1;
    EXPECT_EQ(s.BombTicks, i + 1);
    // The offset (2, 2) lies inside the bomb's red picture at its current position.
    EXPECT_EQ(f.canvas.Point(s.BombX + 2, s.BombY + 2), kRed);
  }
}

TEST_F(FrameTickTest, BombStopsOnTheGround) {
  s.BombHeld = kTrue;
  f.game.MainProg();
  s.BombHeld = kFalse;
  while (s.BombActive != 0) f.game.MainProg();
  EXPECT_EQ(s.BombX, 0);
  EXPECT_EQ(s.BombY, 0);
  EXPECT_EQ(s.BombTicks, 0);
  EXPECT_EQ(s.ShipHit, kFalse);
}

TEST_F(FrameTickTest, LevelEndsAtScrollPos9364WithMessageAndCappedBonus) {
  s.ScrollPos = 9356;
  s.Fuel = 280;
  // ScrollPos moves 4 per tick: this call takes 9356 to 9360, which still shows the map. The next
  // call reaches 9364, shows the message, raises Level to 1 and puts ScrollPos back to 0, so the
  // third call gives 4.
  f.game.MainProg();
  EXPECT_TRUE(f.host.messages.empty()) << "9360 still shows the map";
  Colour ship_pixel_during_message = -2;
  // The callback samples the ship's block while the message is up. BlockColour(0) fills the ship
  // frame of the block sheet, columns 1 to 29 and rows 9 to 19, and the offset (15, 14) lies
  // inside it.
  f.host.on_message = [&] { ship_pixel_during_message = f.canvas.Point(s.ShipX + 15, s.ShipY + 14); };
  const float fuel_before = s.Fuel;
  f.game.MainProg();
  ASSERT_EQ(f.host.messages.size(), 1U);
  EXPECT_EQ(f.host.messages[0], "You have arrived to the base, ready for the next level");
  EXPECT_NE(ship_pixel_during_message, testing::BlockColour(0)) << "the ship is not drawn yet";
  EXPECT_EQ(s.Level, 1);
  EXPECT_EQ(s.ScrollPos, 0);
  EXPECT_FLOAT_EQ(s.Fuel, 300.0F - 0.2F) << "from " << fuel_before << ": the bonus stops at 300, then the drain";
  f.game.MainProg();
  EXPECT_EQ(s.ScrollPos, 4);
}

TEST_F(FrameTickTest, LevelLastsTwoThousandThreeHundredFortyOneTicks) {
  int ticks = 0;
  while (f.host.messages.empty()) {
    // Refilling to 300 before each tick keeps fuel from ending the level early. At 4 per tick from
    // 0, ScrollPos reaches 9364 on tick 2341.
    s.Fuel = 300;
    f.game.MainProg();
    ++ticks;
  }
  EXPECT_EQ(ticks, 2341);
}

TEST_F(FrameTickTest, DestroyedShipReturnsOnTheTwentiethTick) {
  s.ShipHit = kTrue;
  s.ShipX = 200;
  // Nineteen ticks leave the count running and below 2.0. The twentieth brings the ship back to
  // (50, 50) with one of three lives gone, the timer at 0 and a full 300 less one tick's drain of
  // 0.2.
  f.Ticks(19);
  EXPECT_EQ(s.ShipHit, kTrue);
  EXPECT_LT(s.HitTimer, 2.0F);
  f.game.MainProg();
  EXPECT_EQ(s.ShipHit, kFalse);
  EXPECT_EQ(s.HitTimer, 0.0F);
  EXPECT_EQ(s.Lives, 2);
  EXPECT_EQ(s.ShipX, 50);
  EXPECT_EQ(s.ShipY, 50);
  EXPECT_FLOAT_EQ(s.Fuel, 300.0F - 0.2F);
}

TEST_F(FrameTickTest, FuelRunsOutOnTick1501) {
  // 300 at 0.2 per tick comes to 1500 ticks. The test fixes that fuel is still above 0 after those
  // 1500 ticks and that tick 1501 destroys the ship.
  f.Ticks(1500);
  EXPECT_EQ(s.ShipHit, kFalse);
  EXPECT_GT(s.Fuel, 0.0F);
  f.game.MainProg();
  EXPECT_EQ(s.ShipHit, kTrue);
  EXPECT_LE(s.Fuel, 0.0F);
}

TEST_F(FrameTickTest, CrashIntoTheGroundDestroysTheShip) {
  s.ShipY = 300 - 20 - 2;  // the row below the picture reaches the ground after one step down
  s.DownHeld = kTrue;
  f.game.MainProg();
  EXPECT_EQ(s.ShipHit, kTrue);
  // The explosion starts at the ship's place after its move: one step down of 2 takes y from 278
  // to 280.
  EXPECT_EQ(s.ExplX, 50);
  EXPECT_EQ(s.ExplY, 280);
  EXPECT_EQ(s.ExplPhase, 0.5F) << "the explosion shows its first frame in the same tick";
}

TEST_F(FrameTickTest, LastLifeEndsTheGameBeforeTheStatusLine) {
  LoseLastLife();
  EXPECT_EQ(s.GameEnded, kTrue);
  EXPECT_EQ(s.Lives, 0);
  EXPECT_GE(f.host.waited, 5.0);
  EXPECT_LT(f.host.waited, 5.1);
  EXPECT_NE(f.canvas.Point(279, 431), kGaugeGreen) << "no status line in the last frame";
  int white = 0;
  // Counts white pixels in a band of 190 by 40 around the middle of the screen, where the large
  // text stands.
  for (int y = 240; y < 280; ++y) {
    for (int x = 230; x < 420; ++x) white += f.canvas.Point(x, y) == kWhite ? 1 : 0;
  }
  EXPECT_GT(white, 100) << "GAME OVER is printed large";
  EXPECT_EQ(f.canvas.FontSize(), 8.0F);
}

TEST_F(FrameTickTest, GameOverWaitLastsFiveMonotonicSecondsWhateverTheClockOfTheDayDoes) {
  struct Case {
    const char* name;
    double clock;      // the clock of the day at the start of the wait
    double monotonic;  // the monotonic clock at the start of the wait
    double step;       // the clock of the day is set by this much two seconds into the wait
  };
  const Case cases[] = {
      {"clock set back an hour", 36000, 1000, -3600},
      {"clock set forward an hour", 36000, 1000, 3600},
      {"clock set back an hour across midnight", 1800, 1000, -3600},
      {"clock passes midnight", 86398.5, 1000, 0},
      {"clock that rounds up when stored in single precision", 50000.003, 1000, 0},
      // Waiting from here, the clock passes 256 s, where its resolution
      // doubles: the rest of the wait measured from its start came out at
      // 2.8e-14 s at 259.12 s, half that resolution, which moved the clock by
      // nothing, for ever (a soak run found it).
      {"monotonic clock whose resolution the rest of the wait falls below", 36000, 254.12000000004983, 0},
  };
  // Each call of on_wait stands for one slice of 0.25 s, so the wait may overshoot 5 s by less
  // than one slice.
  constexpr double kSlice = 0.25;
  // The deadline itself is a reading of the clock, rounded to its resolution.
  constexpr double kClockResolution = 1e-12;
  // A wait that takes more slices than this has stopped moving the clock.
  constexpr int kMaxSlices = 100;
  for (const Case& c : cases) {
    f.StartOnFlatGround();
    f.host.clock = c.clock;
    f.host.monotonic = c.monotonic;
    f.host.waited = 0;
    f.host.wait_slice = kSlice;
    // stepped makes the clock change happen once per case, and slices counts the calls of on_wait.
    bool stepped = false;
    int slices = 0;
    f.host.on_wait = [&] {
      // Ends a wait that would never end, so that the test fails instead of hanging.
      if (++slices > kMaxSlices) f.host.monotonic += 3600;
      // The clock of the day moves only once, on the first call after two seconds have been
      // waited.
      if (stepped || f.host.waited < 2) return;
      stepped = true;
      f.host.SetClock(f.host.clock + c.step);
    };
    LoseLastLife();
    EXPECT_EQ(s.GameEnded, kTrue) << c.name;
    // WaitStart keeps the clock of the day as a float. 50000.003 rounds up when stored, as the
    // check at the end of the test confirms.
    EXPECT_EQ(s.WaitStart, static_cast<float>(c.clock)) << c.name << ": the clock of the day, as a Single";
    EXPECT_LE(slices, kMaxSlices) << c.name << ": the wait no longer moved the clock";
    EXPECT_GE(f.host.waited, 5.0 - kClockResolution) << c.name;
    EXPECT_LT(f.host.waited, 5.0 + kSlice) << c.name;
  }
  EXPECT_GT(static_cast<double>(static_cast<float>(50000.003)), 50000.003) << "the fifth case's start rounds up";
}

TEST_F(FrameTickTest, ShotAndBombCarryOverIntoTheNextGame) {
  s.FireHeld = kTrue;
  f.game.MainProg();
  const std::int16_t shot_x = s.ShotX;
  LoseLastLife();
  ASSERT_EQ(s.GameEnded, kTrue);
  // Initialize starts a new game with GameEnded cleared and three lives, but the shot from the
  // game before stays active at the same x.
  f.game.Initialize();
  EXPECT_EQ(s.ShotActive, kTrue);
  EXPECT_EQ(s.ShotX, shot_x);
  EXPECT_EQ(s.GameEnded, kFalse);
  EXPECT_EQ(s.Lives, 3);
}

}  // namespace
}  // namespace tarvolix
