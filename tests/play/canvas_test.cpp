/*
 * Tests of Canvas, a drawing surface of Canvas::ScaleWidth by ScaleHeight pixels. They cover exact
 * colour read-back and -1 from Point outside the canvas. They also cover inclusive ends for boxes
 * and lines, clipping at every edge and rounding halves to even. The last tests check colour-keyed
 * copies, and white text that adds pixels only from the cursor down and grows with the font size.
 */
#include <gtest/gtest.h>

#include "play/canvas.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::TestTypeface;

class CanvasTest : public ::testing::Test {
 protected:
  Canvas canvas{TestTypeface()};

  // Reads each pixel back through Point, so it counts only what lies on the canvas.
  int CountColour(Colour colour) const {
    int count = 0;
    for (int y = 0; y < Canvas::ScaleHeight; ++y) {
      for (int x = 0; x < Canvas::ScaleWidth; ++x) count += canvas.Point(x, y) == colour ? 1 : 0;
    }
    return count;
  }
};

TEST_F(CanvasTest, ReadsBackEveryColourExactly) {
  const Colour cases[] = {0, 1, 255, Rgb(0, 255, 0), Rgb(33, 222, 0), Rgb(200, 0, 0), 0xFFFFFE, 0xFFFFFF, 0x123456};
  for (const Colour colour : cases) {
    canvas.PSet(17, 23, colour);
    EXPECT_EQ(canvas.Point(17, 23), colour) << std::hex << colour;
  }
  canvas.PSet(5, 5, -1);
  // A colour of -1 is not kept as -1; it reads back as white.
  EXPECT_EQ(canvas.Point(5, 5), 0xFFFFFF) << "-1 is drawn as white";
  canvas.Cls();
  EXPECT_EQ(canvas.Point(17, 23), 0);
}

TEST_F(CanvasTest, PointOutsideTheCanvasIsMinusOne) {
  // Together with (631, 445) reading 0, these points show a 632 x 446 canvas, so (639, 479) is
  // outside even though it fits a 640 x 480 screen.
  const float outside[][2] = {{-1, 0}, {0, -1}, {632, 0}, {0, 446}, {639, 479}, {-100, -100}};
  for (const auto& p : outside) EXPECT_EQ(canvas.Point(p[0], p[1]), -1) << p[0] << "," << p[1];
  EXPECT_EQ(canvas.Point(631, 445), 0);
}

TEST_F(CanvasTest, FilledBoxCoversBothEnds) {
  canvas.FilledBox(10, 20, 12, 22, kRed);
  // Both corners are inclusive, so 10..12 by 20..22 gives 3 x 3 = 9 pixels, and the current point
  // ends at the second corner.
  EXPECT_EQ(CountColour(kRed), 9);
  for (int y = 20; y <= 22; ++y) {
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(canvas.Point(x, y), kRed);
  }
  EXPECT_FLOAT_EQ(canvas.CurrentX(), 12);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 22);
}

TEST_F(CanvasTest, BoxOutlineIncludesBothCornersAndLeavesTheInside) {
  canvas.Box(100, 2, 188, 12, kKeyGreen);
  EXPECT_EQ(canvas.Point(100, 2), kKeyGreen);
  EXPECT_EQ(canvas.Point(188, 12), kKeyGreen);
  EXPECT_EQ(canvas.Point(188, 2), kKeyGreen);
  EXPECT_EQ(canvas.Point(150, 7), 0);
  // The top and bottom rows span columns 100..188, 89 pixels each. The sides add the 9 rows
  // between 2 and 12, for 2 * 89 + 2 * 9 = 196.
  EXPECT_EQ(CountColour(kKeyGreen), 2 * 89 + 2 * 9);
  EXPECT_FLOAT_EQ(canvas.CurrentX(), 188);
}

TEST_F(CanvasTest, LinesIncludeBothEnds) {
  canvas.Line(3, 480, 3, 300, kRed);
  // The line from y 480 up to 300 is clipped at the bottom edge, leaving rows 300..445, which is
  // 146 pixels.
  EXPECT_EQ(CountColour(kRed), 446 - 300);
  EXPECT_EQ(canvas.Point(3, 300), kRed);
  EXPECT_EQ(canvas.Point(3, 299), 0);
  canvas.Cls();
  canvas.Line(10, 10, 20, 15, kRed);
  EXPECT_EQ(canvas.Point(10, 10), kRed);
  EXPECT_EQ(canvas.Point(20, 15), kRed);
  // The line from (10, 10) to (20, 15) is longest along x, 11 columns, so it sets one pixel per
  // column: 11 in all.
  EXPECT_EQ(CountColour(kRed), 11);
}

TEST_F(CanvasTest, DrawingIsClippedAtEveryEdge) {
  canvas.FilledBox(-5, -5, 700, 500, kRed);
  EXPECT_EQ(CountColour(kRed), Canvas::ScaleWidth * Canvas::ScaleHeight);
  canvas.Cls();
  canvas.PSet(632, 10, kRed);
  canvas.PSet(-1, 10, kRed);
  canvas.Line(-50, 100, 700, 100, kRed);
  // The two off-canvas points add nothing, and the long line is clipped to one pixel per column,
  // ScaleWidth in all.
  EXPECT_EQ(CountColour(kRed), Canvas::ScaleWidth);
}

TEST_F(CanvasTest, CoordinatesRoundHalvesToEven) {
  canvas.PSet(10.5F, 11.5F, kRed);
  // 10.5 rounds down to the even 10, and 11.5 rounds up to the even 12.
  EXPECT_EQ(canvas.Point(10, 12), kRed);
}

TEST_F(CanvasTest, ColourKeyedCopyLeavesKeyPixelsUntouched) {
  const std::uint32_t key = PixelFromColour(kKeyGreen);
  const std::uint32_t blue = PixelFromColour(Rgb(0, 0, 255));
  PixelImage source{2, 2, {key, blue, blue, key}};
  canvas.PSet(0, 0, kRed);
  canvas.PSet(1, 1, kRed);
  canvas.TransparentBlt(0, 0, source, 0, 0, 2, 2, kKeyGreen);
  EXPECT_EQ(canvas.Point(0, 0), kRed);
  EXPECT_EQ(canvas.Point(1, 0), Rgb(0, 0, 255));
  EXPECT_EQ(canvas.Point(0, 1), Rgb(0, 0, 255));
  EXPECT_EQ(canvas.Point(1, 1), kRed);
  // Only the source's top-left pixel lands on the canvas, at (631, 445), and it is the key colour,
  // so the canvas pixel stays 0.
  canvas.TransparentBlt(631, 445, source, 0, 0, 2, 2, kKeyGreen);  // clipped to its key pixel
  EXPECT_EQ(canvas.Point(631, 445), 0);
}

TEST_F(CanvasTest, PrintDrawsWhiteOverTheBackground) {
  canvas.FilledBox(0, 0, 100, 30, kRed);
  canvas.SetCurrentX(10);
  canvas.SetCurrentY(5);
  canvas.Print("SCORE: 1250");
  const int white = CountColour(kWhite);
  EXPECT_GT(white, 40);
  EXPECT_EQ(canvas.Point(9, 5), kRed) << "left of the text stays";
  // The inclusive box has 101 x 31 pixels. Red and white still adding up to that count shows the
  // text drew nothing but white.
  EXPECT_EQ(CountColour(kRed) + white, 101 * 31) << "only white is added, the rest stays";
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 100; ++x) ASSERT_NE(canvas.Point(x, y), kWhite) << "nothing above the cursor";
  }
}

TEST_F(CanvasTest, LargerFontsPrintLargerText) {
  canvas.Print("GAME OVER");
  const int small = CountColour(kWhite);
  canvas.Cls();
  canvas.SetFontSize(20);
  canvas.Print("GAME OVER");
  // At size 20 the same text must light more than three times the white pixels it lights at the
  // default size.
  EXPECT_GT(CountColour(kWhite), 3 * small);
}

}  // namespace
}  // namespace tarvolix
