#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/present/pixel_blocks.h"
#include "game/present/sharp_scaling.h"

namespace tarvolix {

namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A source whose every pixel differs from its neighbours in every channel.
std::vector<std::uint32_t> DistinctPixels(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t index = 0; index < pixels.size(); ++index) {
    pixels[index] = 0xFF000000U | static_cast<std::uint32_t>(index * 2654435761U >> 8);
  }
  return pixels;
}

struct Sizes {
  const char* name;
  int source_width;
  int source_height;
  int target_width;
  int target_height;
};

const Sizes kFractional[] = {
    {"canvas_filling_1366x768", 632, 446, 1088, 768},   {"canvas_filling_1280x800", 632, 446, 1133, 800},
    {"canvas_filling_1920x1080", 632, 446, 1531, 1080}, {"small_by_one_and_a_half", 7, 5, 11, 8},
    {"small_by_two_and_a_third", 6, 3, 14, 7},
};

class SharpScalerTest : public ::testing::TestWithParam<Sizes> {};

// Along one axis: target pixel d covers [d, d + 1); source pixel i covers
// [i x scale, (i + 1) x scale).
bool WhollyInside(int d, int source_pixel, double scale) {
  return d >= source_pixel * scale && d + 1 <= (source_pixel + 1) * scale;
}

}  // namespace

// Every target pixel that lies wholly inside one source pixel has its exact
// colour; the others lie between the colours around them.
TEST_P(SharpScalerTest, PixelsInsideASourcePixelAreExactAndTheRestBetweenTheirNeighbours) {
  const Sizes& s = GetParam();
  const std::vector<std::uint32_t> source = DistinctPixels(s.source_width, s.source_height);
  const std::vector<std::uint32_t> before = source;
  std::vector<std::uint32_t> target(static_cast<std::size_t>(s.target_width) * s.target_height, kUntouched);
  SharpScaler scaler;
  scaler.Prepare(s.source_width, s.source_height, s.target_width, s.target_height);
  scaler.Scale({source.data(), s.source_width}, {target.data(), s.target_width},
               {0, 0, s.target_width, s.target_height});
  const double scale_x = double(s.target_width) / s.source_width;
  const double scale_y = double(s.target_height) / s.source_height;
  long inside = 0;
  for (int y = 0; y < s.target_height; ++y) {
    const int sy = std::min(static_cast<int>(y / scale_y), s.source_height - 1);
    for (int x = 0; x < s.target_width; ++x) {
      const int sx = std::min(static_cast<int>(x / scale_x), s.source_width - 1);
      const std::uint32_t shown = target[static_cast<std::size_t>(y) * s.target_width + x];
      if (WhollyInside(x, sx, scale_x) && WhollyInside(y, sy, scale_y)) {
        ++inside;
        ASSERT_EQ(shown, source[static_cast<std::size_t>(sy) * s.source_width + sx]) << "at " << x << "," << y;
        continue;
      }
      // Each channel within the range of the 3 x 3 source pixels around.
      for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t low = 255;
        std::uint32_t high = 0;
        for (int ny = std::max(0, sy - 1); ny <= std::min(s.source_height - 1, sy + 1); ++ny) {
          for (int nx = std::max(0, sx - 1); nx <= std::min(s.source_width - 1, sx + 1); ++nx) {
            const std::uint32_t channel = source[static_cast<std::size_t>(ny) * s.source_width + nx] >> shift & 255;
            low = std::min(low, channel);
            high = std::max(high, channel);
          }
        }
        const std::uint32_t channel = shown >> shift & 255;
        ASSERT_TRUE(channel >= low && channel <= high) << "at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(source, before);
}

// Sharp: where two source pixels meet, at most one target pixel is a blend
// of them, and every source pixel is shown as wide as the scale, within a pixel.
TEST_P(SharpScalerTest, EachEdgeIsAtMostOnePixelSoftAndNoPixelIsWiderThanItsNeighbourByMore) {
  const Sizes& s = GetParam();
  SharpScaler scaler;
  scaler.Prepare(s.source_width, s.source_height, s.target_width, s.target_height);
  const struct {
    const std::vector<SharpScaler::Tap>& taps;
    int source;
  } axes[] = {{scaler.Columns(), s.source_width}, {scaler.Rows(), s.source_height}};
  for (const auto& axis : axes) {
    std::vector<int> blends(static_cast<std::size_t>(axis.source), 0);
    std::vector<double> shown(static_cast<std::size_t>(axis.source), 0);
    for (const SharpScaler::Tap& tap : axis.taps) {
      if (tap.next_weight != 0) ++blends[static_cast<std::size_t>(tap.first)];
      shown[static_cast<std::size_t>(tap.first)] += 1 - tap.next_weight / 256.0;
      if (tap.next_weight != 0) shown[static_cast<std::size_t>(tap.first) + 1] += tap.next_weight / 256.0;
    }
    const double scale = double(axis.taps.size()) / axis.source;
    for (int i = 0; i < axis.source; ++i) {
      EXPECT_LE(blends[static_cast<std::size_t>(i)], 1) << "edge after source pixel " << i;
      EXPECT_NEAR(shown[static_cast<std::size_t>(i)], scale, 1.0) << "width of source pixel " << i;
    }
  }
}

// A paint event's region asks for any part: that part alone is written, as the whole would have it.
TEST_P(SharpScalerTest, APartIsWrittenAsTheWholeHasItAndNothingBeyond) {
  const Sizes& s = GetParam();
  const std::vector<std::uint32_t> source = DistinctPixels(s.source_width, s.source_height);
  SharpScaler scaler;
  scaler.Prepare(s.source_width, s.source_height, s.target_width, s.target_height);
  std::vector<std::uint32_t> whole(static_cast<std::size_t>(s.target_width) * s.target_height, kUntouched);
  scaler.Scale({source.data(), s.source_width}, {whole.data(), s.target_width},
               {0, 0, s.target_width, s.target_height});
  const BlockArea part{s.target_width / 3, s.target_height / 4, s.target_width / 2, s.target_height / 2 + 1};
  std::vector<std::uint32_t> target(whole.size(), kUntouched);
  scaler.Scale({source.data(), s.source_width}, {target.data(), s.target_width}, part);
  for (int y = 0; y < s.target_height; ++y) {
    for (int x = 0; x < s.target_width; ++x) {
      const bool in_part = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
      const std::size_t index = static_cast<std::size_t>(y) * s.target_width + x;
      ASSERT_EQ(target[index], in_part ? whole[index] : kUntouched) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SharpScalerTest, ::testing::ValuesIn(kFractional),
                         [](const ::testing::TestParamInfo<Sizes>& info) { return info.param.name; });

// At a whole multiple nothing is blended: every pixel is its exact block.
TEST(SharpScalerWholeTest, AWholeMultipleGivesTheExactBlocks) {
  const std::vector<std::uint32_t> source = DistinctPixels(7, 5);
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    std::vector<std::uint32_t> sharp(static_cast<std::size_t>(7 * scale) * 5 * scale, kUntouched);
    std::vector<std::uint32_t> blocks = sharp;
    SharpScaler scaler;
    scaler.Prepare(7, 5, 7 * scale, 5 * scale);
    scaler.Scale({source.data(), 7}, {sharp.data(), 7 * scale}, {0, 0, 7 * scale, 5 * scale});
    ExpandToBlocks({source.data(), 7}, scale, {blocks.data(), 7 * scale}, {0, 0, 7 * scale, 5 * scale});
    EXPECT_EQ(sharp, blocks);
  }
}

}  // namespace tarvolix
