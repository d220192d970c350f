/*
 * Builds the shared test pieces. BlockSheet makes ten 32-pixel frames on key green, each holding a
 * solid block in its own colour, TestTypeface loads one typeface, and GameFixture owns a game that
 * it can start on flat ground and run for a number of ticks.
 */
#include "tests/play/play_test_support.h"

#include <memory>

namespace tarvolix::testing {

namespace {

constexpr int kSheetWidth = 320;
constexpr int kFrameSize = 32;

struct Block {
  int left, top, right, bottom;  // inclusive
};

Block BlockOf(int frame) {
  // Frame 0 is a wide, low block. Frames 7 and up fill their whole frame, and the rest fill
  // columns 8 to 23 and rows 16 to 31, a 16 by 16 square.
  if (frame == 0) return {1, 9, 29, 19};
  if (frame >= 7) return {0, 0, 31, 31};
  return {8, 16, 23, 31};
}

}  // namespace

const Typeface& TestTypeface() {
  // Loaded on the first call and kept for the rest of the program.
  static const std::unique_ptr<Typeface> typeface = Typeface::Load(TARVOLIX_TEST_FONT_FILE);
  return *typeface;
}

PixelImage BlockSheet() {
  PixelImage sheet{kSheetWidth, kFrameSize,
                   std::vector<std::uint32_t>(kSheetWidth * kFrameSize, PixelFromColour(kKeyGreen))};
  for (int frame = 0; frame < 10; ++frame) {
    const Block b = BlockOf(frame);
    for (int y = b.top; y <= b.bottom; ++y) {
      for (int x = b.left; x <= b.right; ++x) {
        sheet.pixels[y * kSheetWidth + frame * kFrameSize + x] = PixelFromColour(BlockColour(frame));
      }
    }
  }
  return sheet;
}

GameFixture::GameFixture(const PixelImage& sheet) : game(canvas, sheet, host), s(game.State()) {}

void GameFixture::StartOnFlatGround(int height) {
  game.Initialize();
  // Replaces the map from Initialize: every column gets the same height, no target and no placed
  // mark.
  for (MapColumn& column : s.Tables.LevelMap) column = {static_cast<std::int16_t>(height), 0, 0};
}

void GameFixture::Ticks(int count) {
  for (int i = 0; i < count; ++i) game.MainProg();
}

}  // namespace tarvolix::testing
