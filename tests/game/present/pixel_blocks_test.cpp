#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/present/pixel_blocks.h"

namespace tarvolix {

namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;
constexpr std::uint32_t kPadding = 0x12345678;

// A source picture whose every pixel differs, in rows padded to an odd stride.
struct Source {
  static constexpr int kWidth = 7;
  static constexpr int kHeight = 5;
  static constexpr std::ptrdiff_t kStride = 9;

  Source() : pixels(kStride * kHeight, kPadding) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) pixels[y * kStride + x] = 0xFF000000U | static_cast<std::uint32_t>(y << 8 | x);
    }
  }
  std::uint32_t At(int x, int y) const { return pixels[y * kStride + x]; }

  std::vector<std::uint32_t> pixels;
};

// A target with room for the enlarged source, an odd number of spare pixels
// at the end of each row and a spare row below, all marked untouched.
struct Target {
  explicit Target(int scale)
      : width(Source::kWidth * scale),
        height(Source::kHeight * scale),
        stride(width + 3),
        pixels(stride * (height + 1), kUntouched) {}

  int width;
  int height;
  std::ptrdiff_t stride;
  std::vector<std::uint32_t> pixels;
};

bool Inside(const BlockArea& area, int x, int y) {
  return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

// Each target pixel inside the area holds its source pixel, every other is untouched.
void ExpectWrittenExactly(const Source& source, const Target& target, int scale, const BlockArea& area) {
  for (int y = 0; y <= target.height; ++y) {
    for (std::ptrdiff_t x = 0; x < target.stride; ++x) {
      const bool written = x < target.width && y < target.height && Inside(area, static_cast<int>(x), y);
      const std::uint32_t expected = written ? source.At(static_cast<int>(x) / scale, y / scale) : kUntouched;
      ASSERT_EQ(target.pixels[y * target.stride + x], expected) << "at " << x << "," << y;
    }
  }
}

}  // namespace

class ExpandToBlocksTest : public ::testing::TestWithParam<int> {};

TEST_P(ExpandToBlocksTest, EveryPixelBecomesAnExactBlockEdgesIncludedAndTheSourceIsOnlyRead) {
  const int scale = GetParam();
  const Source source;
  const std::vector<std::uint32_t> before = source.pixels;
  Target target(scale);
  const BlockArea whole{0, 0, target.width, target.height};
  ExpandToBlocks({source.pixels.data(), Source::kStride}, scale, {target.pixels.data(), target.stride}, whole);
  ExpectWrittenExactly(source, target, scale, whole);
  EXPECT_EQ(source.pixels, before);
}

// A paint event's region cuts blocks anywhere: only its pixels are written.
TEST_P(ExpandToBlocksTest, OnlyTheAreaIsWritten) {
  const int scale = GetParam();
  const Source source;
  const int width = Source::kWidth * scale;
  const int height = Source::kHeight * scale;
  const BlockArea areas[] = {
      {1, 1, width - 2, height - 2},         // a partial block at every edge
      {scale / 2, scale / 2, scale, scale},  // straddling four blocks
      {width - 1, 0, 1, height},             // the last column
      {0, height - 1, width, 1},             // the last row
      {scale + 1, scale - 1, 1, 1},          // one pixel
      {3, 2, 0, 4},                          // nothing
  };
  for (const BlockArea& area : areas) {
    SCOPED_TRACE(testing::Message() << "area " << area.x << "," << area.y << " " << area.width << "x" << area.height);
    Target target(scale);
    ExpandToBlocks({source.pixels.data(), Source::kStride}, scale, {target.pixels.data(), target.stride}, area);
    ExpectWrittenExactly(source, target, scale, area);
  }
}

INSTANTIATE_TEST_SUITE_P(ScalesOneToSix, ExpandToBlocksTest, ::testing::Range(1, 7));

}  // namespace tarvolix
