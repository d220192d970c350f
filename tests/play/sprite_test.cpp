/*
 * Checks Sprite against a model built in the test. Each case fills the canvas with one ground
 * colour, draws a frame of the real sheet, and compares every canvas pixel with Expected, which
 * lays the frame's non-key pixels that land inside the canvas over the saved picture. The sheet is
 * loaded once and shared by all tests, while SetUp remakes the canvas and its before-picture.
 * Loops over several cases call SetUp again so that each case starts clean.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "play/canvas.h"
#include "play/sprite.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

constexpr int kWidth = Canvas::ScaleWidth;
constexpr int kHeight = Canvas::ScaleHeight;
// The key colour as a sheet pixel; Expected copies every other sheet pixel and skips this one.
constexpr std::uint32_t kKeyPixel = PixelFromColour(kKeyGreen);
// Neither black nor any colour of the sheet, so a drawn pixel always shows.
constexpr Colour kGround = Rgb(10, 20, 30);

constexpr int kShip = 0;
constexpr int kFuelTank = 4;
constexpr int kDome = 5;
constexpr int kBigBurst = 9;  // paints columns 0 to 31

class SpriteDrawing : public ::testing::Test {
 protected:
  // Loaded once for the whole suite and freed in TearDownTestSuite; the tests only read it.
  static void SetUpTestSuite() { sheet_ = new PixelImage(LoadSpriteSheet()); }
  static void TearDownTestSuite() { delete sheet_; }

  // Loops call this again before each case, so every comparison starts from a canvas holding only
  // kGround.
  void SetUp() override {
    canvas_ = std::make_unique<Canvas>(testing::TestTypeface());
    canvas_->FilledBox(0, 0, kWidth - 1, kHeight - 1, kGround);
    before_ = Pixels();
  }

  // The whole canvas, row by row, so a comparison also catches stray pixels far from the frame.
  std::vector<std::uint32_t> Pixels() const { return {canvas_->Bits(), canvas_->Bits() + kWidth * kHeight}; }

  // The canvas as it should be after frame `frame` is copied to (left, top).
  std::vector<std::uint32_t> Expected(int frame, int left, int top) const {
    // Frames lie side by side in the sheet, so frame n starts at column n * kSpriteSize.
    // Out-of-canvas targets are skipped, which models clipping: with left = -16, sheet columns 0
    // to 15 map to cx -16 to -1 and are dropped.
    std::vector<std::uint32_t> expected = before_;
    for (int y = 0; y < kSpriteSize; ++y) {
      for (int x = 0; x < kSpriteSize; ++x) {
        const std::uint32_t source = sheet_->At(frame * kSpriteSize + x, y);
        const int cx = left + x;
        const int cy = top + y;
        if (source != kKeyPixel && cx >= 0 && cx < kWidth && cy >= 0 && cy < kHeight)
          expected[cy * kWidth + cx] = source;
      }
    }
    return expected;
  }

  static PixelImage* sheet_;
  std::unique_ptr<Canvas> canvas_;
  std::vector<std::uint32_t> before_;
};

PixelImage* SpriteDrawing::sheet_ = nullptr;

// Every frame is drawn at every place, and the canvas is never reset between places. The 1e30
// places check that far-off coordinates do not wrap back onto the canvas.
TEST_F(SpriteDrawing, FramesOffTheCanvasLeaveItUnchanged) {
  const struct {
    float x, y;
  } places[] = {{-100, -100}, {-32, 100}, {kWidth, 100}, {100, -32}, {100, kHeight}, {1e30F, 5}, {5, -1e30F}};
  for (const auto& place : places) {
    for (int frame = 0; frame < kSpriteFrameCount; ++frame) Sprite(*canvas_, *sheet_, place.x, place.y, frame);
    EXPECT_EQ(Pixels(), before_) << "at " << place.x << ", " << place.y;
  }
}

// Expected holds only the clipped part, so a pixel wrapped to the opposite edge or drawn past it
// would differ from before_.
TEST_F(SpriteDrawing, ClipsAtEveryEdge) {
  const struct {
    const char* edge;
    int x, y;
  } places[] = {{"left", -16, 100},
                {"top", 100, -20},
                {"right", kWidth - 10, 100},
                {"bottom", 100, kHeight - 7},
                {"bottom right corner", kWidth - 12, kHeight - 20}};
  for (const auto& place : places) {
    SetUp();
    Sprite(*canvas_, *sheet_, static_cast<float>(place.x), static_cast<float>(place.y), kBigBurst);
    EXPECT_EQ(Pixels(), Expected(kBigBurst, place.x, place.y)) << place.edge;
  }
}

// Checked directly rather than through Expected: canvas column x must show sheet column
// kSpriteSize / 2 + x of the frame, or ground where that pixel is the key.
TEST_F(SpriteDrawing, HalfLeftOfTheCanvasShowsTheRightHalfAtTheLeftEdge) {
  constexpr int kTop = 200;
  Sprite(*canvas_, *sheet_, -16, kTop, kBigBurst);
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize / 2; ++x) {
      const std::uint32_t source = sheet_->At(kBigBurst * kSpriteSize + kSpriteSize / 2 + x, y);
      const std::uint32_t shown = canvas_->Bits()[(kTop + y) * kWidth + x];
      EXPECT_EQ(shown, source == kKeyPixel ? PixelFromColour(kGround) : source) << x << ", " << y;
    }
  }
}

// The crash test reads these two rows right after the ship is drawn.
TEST_F(SpriteDrawing, ShipLeavesTheCrashTestRowsAsTheyWere) {
  // Rows 58 and 70 are frame rows 8 and 20, and columns 50 to 81 span the frame's width from x =
  // 50.
  Sprite(*canvas_, *sheet_, 50, 50, kShip);
  for (const int row : {58, 70}) {
    for (int x = 50; x <= 81; ++x) EXPECT_EQ(canvas_->Point(x, row), kGround) << x << ", " << row;
  }
  // Proves the ship was drawn at all, so the row check above is not empty.
  EXPECT_NE(Pixels(), before_);
}

// Halves round to the even integer: 10.5 gives 10, 11.5 gives 12, and -1.5 gives -2. The y of
// 100.5 likewise lands on row 100.
TEST_F(SpriteDrawing, HalvesRoundToTheEvenColumn) {
  const struct {
    float x;
    int column;
  } cases[] = {{10.5F, 10}, {11.5F, 12}, {10.49F, 10}, {-0.5F, 0}, {-1.5F, -2}};
  for (const auto& place : cases) {
    SetUp();
    Sprite(*canvas_, *sheet_, place.x, 100.5F, kBigBurst);
    EXPECT_EQ(Pixels(), Expected(kBigBurst, place.column, 100)) << "x = " << place.x;
  }
}

// These frames hold Rgb(33, 222, 0), a green that differs from the key colour. It must be drawn
// like any other colour, and stand_green > 0 proves that it was.
TEST_F(SpriteDrawing, KeyPixelsKeepTheCanvasAndStandGreenIsDrawn) {
  for (const int frame : {kFuelTank, kDome}) {
    SetUp();
    Sprite(*canvas_, *sheet_, 300, 200, frame);
    EXPECT_EQ(Pixels(), Expected(frame, 300, 200)) << "frame " << frame;
    int stand_green = 0;
    for (int y = 200; y < 200 + kSpriteSize; ++y) {
      for (int x = 300; x < 300 + kSpriteSize; ++x) stand_green += canvas_->Point(x, y) == Rgb(33, 222, 0) ? 1 : 0;
    }
    EXPECT_GT(stand_green, 0) << "frame " << frame;
  }
}

// -1 and kSpriteFrameCount lie just outside the valid frames 0 to kSpriteFrameCount - 1.
TEST_F(SpriteDrawing, FrameNumbersOffTheSheetDrawNothing) {
  for (const int frame : {-1, kSpriteFrameCount}) Sprite(*canvas_, *sheet_, 100, 100, frame);
  EXPECT_EQ(Pixels(), before_);
}

}  // namespace
}  // namespace tarvolix
