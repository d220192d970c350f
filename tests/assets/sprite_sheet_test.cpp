// The shipped pictures, read back as the game reads them. The hit tests depend on
// where each frame's pixels lie and on which colours they use.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/embedded_assets.h"
#include "play/bmp_reader.h"
#include "play/canvas.h"
#include "play/sprite.h"

namespace tarvolix {
namespace {

// These are pixels in the form the loaded sheet holds, so they compare directly with At; key green
// marks a frame's transparent space.
constexpr std::uint32_t kKeyPixel = PixelFromColour(kKeyGreen);
constexpr std::uint32_t kBlackPixel = PixelFromColour(kBlack);
constexpr std::uint32_t kNearWhitePixel = PixelFromColour(0xFFFFFE);
constexpr std::uint32_t kStandGreenPixel = PixelFromColour(Rgb(33, 222, 0));
// How far inside its allowed box a frame's picture may stop short.
constexpr int kReachSlack = 2;

// The edges are inclusive, so a frame painted only in column 5 has left and right both 5.
struct Bounds {
  int left, right, top, bottom;  // inclusive
};

// There is one allowed box per frame, in frame order. Each painted edge must lie inside its box
// and stop no more than kReachSlack pixels short of it.
constexpr Bounds kAllowed[kSpriteFrameCount] = {
    {1, 29, 9, 19},  {13, 19, 16, 31}, {13, 19, 16, 31}, {10, 21, 13, 19}, {9, 24, 16, 31},
    {8, 23, 16, 31}, {8, 24, 16, 31},  {7, 23, 9, 22},   {2, 28, 6, 25},   {0, 31, 3, 27},
};

class SpriteSheet : public ::testing::Test {
 protected:
  // The sheet is loaded once for the suite and freed after it, since every test here reads the
  // same sheet.
  static void SetUpTestSuite() { sheet_ = new PixelImage(LoadSpriteSheet()); }
  static void TearDownTestSuite() {
    delete sheet_;
    sheet_ = nullptr;
  }

  // Frames sit side by side in one row of the sheet, each kSpriteSize wide, so column 0 of frame 2
  // is sheet column 2 * kSpriteSize.
  static std::uint32_t At(int frame, int x, int y) { return sheet_->At(frame * kSpriteSize + x, y); }

  static int Count(int frame, std::uint32_t pixel) {
    int count = 0;
    for (int y = 0; y < kSpriteSize; ++y) {
      for (int x = 0; x < kSpriteSize; ++x) count += At(frame, x, y) == pixel ? 1 : 0;
    }
    return count;
  }

  static Bounds Painted(int frame) {
    // The box starts inverted so the first painted pixel sets every edge. A frame with only key
    // pixels keeps these values, and then left minus allowed.left exceeds kReachSlack, so the box
    // test fails.
    Bounds painted{kSpriteSize, -1, kSpriteSize, -1};
    for (int y = 0; y < kSpriteSize; ++y) {
      for (int x = 0; x < kSpriteSize; ++x) {
        // Every colour other than the key counts as painted, black and near-white included.
        if (At(frame, x, y) == kKeyPixel) continue;
        painted = {std::min(painted.left, x), std::max(painted.right, x), std::min(painted.top, y),
                   std::max(painted.bottom, y)};
      }
    }
    return painted;
  }

  static PixelImage* sheet_;
};

PixelImage* SpriteSheet::sheet_ = nullptr;

// Frame 0 inside rows 9-19 also means the ship's own pixels never reach rows 8
// and 20, which the crash test reads, nor the bomb's first test rows below.
TEST_F(SpriteSheet, EveryFrameStaysInsideItsBoxAndFillsIt) {
  for (int frame = 0; frame < kSpriteFrameCount; ++frame) {
    const Bounds painted = Painted(frame);
    const Bounds& allowed = kAllowed[frame];
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    EXPECT_GE(painted.left, allowed.left);
    EXPECT_LE(painted.right, allowed.right);
    EXPECT_GE(painted.top, allowed.top);
    EXPECT_LE(painted.bottom, allowed.bottom);
    // These four checks are the filling half of the test. For example, frame 0 painted from column
    // 4 when column 1 is allowed gives 3, which is more than 2 and fails.
    EXPECT_LE(painted.left - allowed.left, kReachSlack);
    EXPECT_LE(allowed.right - painted.right, kReachSlack);
    EXPECT_LE(painted.top - allowed.top, kReachSlack);
    EXPECT_LE(allowed.bottom - painted.bottom, kReachSlack);
  }
}

TEST_F(SpriteSheet, GroundObjectsStandOnTheBottomRow) {
  // These are exactly the frames whose allowed box ends at row kSpriteSize - 1.
  for (const int frame : {1, 2, 4, 5, 6}) EXPECT_EQ(Painted(frame).bottom, kSpriteSize - 1) << "frame " << frame;
}

// Black and near-white read as empty space in the pixel hit tests.
TEST_F(SpriteSheet, EmptyColoursOnlyWhereIntended) {
  // These are exact counts of black pixels per frame, so only frames 2 and 6 may hold any.
  constexpr int kBlackPixels[kSpriteFrameCount] = {0, 0, 2, 0, 0, 0, 4, 0, 0, 0};
  for (int frame = 0; frame < kSpriteFrameCount; ++frame) {
    EXPECT_EQ(Count(frame, kBlackPixel), kBlackPixels[frame]) << "frame " << frame;
    EXPECT_EQ(Count(frame, kNearWhitePixel), 0) << "frame " << frame;
  }
}

TEST_F(SpriteSheet, StandGreenIsPaintedInTheFuelTankAndTheDome) {
  // At least one pixel of exactly this green must appear in each of frames 4 and 5.
  for (const int frame : {4, 5}) EXPECT_GT(Count(frame, kStandGreenPixel), 0) << "frame " << frame;
}

TEST(ShippedPictures, HaveTheirSizes) {
  const struct {
    const char* name;
    std::span<const std::uint8_t> bytes;
    int width, height;
  } pictures[] = {
      {"sprite sheet", assets::SpriteSheetBmp(), 320, 32},
      {"score table", assets::ScoreTableBmp(), 144, 169},
      {"key help", assets::KeyHelpBmp(), 43, 43},
      {"window icon", assets::WindowIconBmp(), 32, 32},
  };
  for (const auto& picture : pictures) {
    // Each picture is decoded as the game decodes it, so a wrong size in an embedded header shows
    // up here.
    const PixelImage image = DecodeBmp(picture.bytes);
    EXPECT_EQ(image.width, picture.width) << picture.name;
    EXPECT_EQ(image.height, picture.height) << picture.name;
  }
}

TEST(ShippedPictures, KeyHelpUsesAtMostSixteenColours) {
  const PixelImage image = DecodeBmp(assets::KeyHelpBmp());
  // Every distinct decoded pixel value counts, the key colour included.
  const std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
  EXPECT_LE(colours.size(), 16U);
}

TEST(ShippedPictures, WindowIconIsTheShipOnTheKeyColour) {
  const PixelImage icon = DecodeBmp(assets::WindowIconBmp());
  const PixelImage sheet = LoadSpriteSheet();
  ASSERT_EQ(icon.width, kSpriteSize);
  ASSERT_EQ(icon.height, kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y) {
    // Frame 0 is the sheet's first kSpriteSize columns, so icon (x, y) is compared with the ship
    // frame pixel by pixel, key colour included.
    for (int x = 0; x < kSpriteSize; ++x) EXPECT_EQ(icon.At(x, y), sheet.At(x, y)) << x << ", " << y;
  }
}

}  // namespace
}  // namespace tarvolix
