/*
 * Tests of the explosion and starfield routines drawn on a Canvas. An explosion starts with a call
 * to RoutExpl given a position and true, and each later call given false advances it by one step.
 * Which frame was drawn is read back from the colour the block sheet gives that frame. The stars
 * are tested for the calls on which RoutStelle scatters them, and for staying in a 640 x 480 sky
 * with about half of them lit.
 */
#include <gtest/gtest.h>

#include "play/explosion.h"
#include "play/starfield.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockColour;
using testing::BlockSheet;
using testing::TestTypeface;

class AnimationTest : public ::testing::Test {
 protected:
  PixelImage sheet = BlockSheet();
  Canvas canvas{TestTypeface()};
  std::unique_ptr<GameState> state = std::make_unique<GameState>();
  RandomSource random;

  std::vector<std::uint32_t> Pixels() const {
    // Copies the canvas's raw pixels, ScaleWidth x ScaleHeight of them, so whole pictures can be
    // compared.
    return {canvas.Bits(), canvas.Bits() + Canvas::ScaleWidth * Canvas::ScaleHeight};
  }

  // How many pixels of the whole canvas differ from the picture given.
  int ChangedPixels(const std::vector<std::uint32_t>& before) const {
    const std::vector<std::uint32_t> now = Pixels();
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i] ? 1 : 0;
    return changed;
  }

  // The frame the next advance draws at (100, 100), or -1 for none.
  int Advance() {
    canvas.Cls();
    // The advance is passed 0, 0, yet the check at (110, 110) expects the frame where the
    // explosion started.
    RoutExpl(*state, canvas, sheet, 0, 0, false);
    // Only frames 7 to 9 are looked for, by colour at (110, 110), a point inside a frame drawn at
    // (100, 100).
    for (int frame = 7; frame <= 9; ++frame) {
      if (canvas.Point(110, 110) == BlockColour(frame)) return frame;
    }
    return -1;
  }
};

TEST_F(AnimationTest, ExplosionShowsFramesSevenEightEightNineNineThenNothing) {
  RoutExpl(*state, canvas, sheet, 100, 100, true);
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(Advance());
  EXPECT_EQ(frames, (std::vector<int>{7, 8, 8, 9, 9, -1, -1, -1}));
  // After the five frames the phase is left at 3.0, and later advances draw nothing.
  EXPECT_EQ(state->ExplPhase, 3.0F);
}

TEST_F(AnimationTest, RestartDrawsNothingAndOffCanvasRestartLeavesTheCanvasAlone) {
  RoutExpl(*state, canvas, sheet, 100, 100, true);
  ASSERT_EQ(Advance(), 7);
  const std::vector<std::uint32_t> mid_explosion = Pixels();
  RoutExpl(*state, canvas, sheet, 100, 100, true);
  // A restart in the middle of an explosion only resets it; the next advance shows frame 7 again.
  EXPECT_EQ(ChangedPixels(mid_explosion), 0) << "the restart call itself draws nothing";
  EXPECT_EQ(Advance(), 7) << "a new start shows the first frame again";
  const std::vector<std::uint32_t> before_off_canvas = Pixels();
  // Restarting at (-100, -100) puts every frame off the canvas. Six advances, all five frames and
  // one more, must then change nothing.
  RoutExpl(*state, canvas, sheet, -100, -100, true);
  EXPECT_EQ(ChangedPixels(before_off_canvas), 0) << "the restart call itself draws nothing";
  canvas.Cls();
  const std::vector<std::uint32_t> blank = Pixels();
  for (int i = 0; i < 6; ++i) {
    canvas.Cls();
    RoutExpl(*state, canvas, sheet, 0, 0, false);
    ASSERT_EQ(ChangedPixels(blank), 0) << "advance " << i + 1 << " of the explosion off the canvas";
  }
}

TEST_F(AnimationTest, StarsAreScatteredOnTheFirstCallAndEveryTwoHundredth) {
  state->StarColors = {0, kNearWhite};
  std::vector<std::array<std::int16_t, kStarCount>> positions;
  for (int call = 1; call <= 401; ++call) {
    RoutStelle(*state, canvas, random);
    // Only StarX is recorded; a change in it marks a scatter.
    positions.push_back(state->StarX);
  }
  EXPECT_NE(positions[0], (std::array<std::int16_t, kStarCount>{})) << "call 1 scatters";
  // Calls 2 to 200 keep the positions from call 1, so scatters fall on calls 1, 201 and 401.
  for (int call = 2; call <= 200; ++call) ASSERT_EQ(positions[call - 1], positions[0]) << "call " << call;
  EXPECT_NE(positions[200], positions[199]) << "call 201 scatters again";
  EXPECT_EQ(positions[399], positions[200]);
  EXPECT_NE(positions[400], positions[399]) << "call 401 scatters again";
}

TEST_F(AnimationTest, StarsTwinkleWithinTheSky) {
  state->StarColors = {0, kNearWhite};
  int lit = 0;
  const int calls = 300;
  for (int call = 0; call < calls; ++call) {
    canvas.Cls();
    RoutStelle(*state, canvas, random);
    for (int i = 0; i < kStarCount; ++i) {
      ASSERT_GE(state->StarX[i], 0);
      ASSERT_LT(state->StarX[i], 640);
      ASSERT_GE(state->StarY[i], 0);
      ASSERT_LT(state->StarY[i], 480);
      const Colour c = canvas.Point(state->StarX[i], state->StarY[i]);
      // A star off the 632 x 446 canvas reads -1, as Point gives for outside points. A star on the
      // canvas is either dark or lit.
      ASSERT_TRUE(c == 0 || c == kNearWhite || c == -1);
    }
    for (int y = 0; y < Canvas::ScaleHeight; ++y) {
      for (int x = 0; x < Canvas::ScaleWidth; ++x) lit += canvas.Point(x, y) == kNearWhite ? 1 : 0;
    }
  }
  // This is the share of the 640 x 480 sky the canvas shows: 632 * 446 / (640 * 480), about 0.918.
  const double on_canvas_share = (632.0 * 446.0) / (640.0 * 480.0);
  // On average over 300 calls, about half of the stars on the canvas should be lit per call,
  // within 5.
  EXPECT_NEAR(lit / double(calls), kStarCount * on_canvas_share / 2, 5);
}

}  // namespace
}  // namespace tarvolix
