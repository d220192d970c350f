/*
 * Tests the pieces a replay video is built from: colour conversion and block scaling into Y'CbCr
 * 4:2:0 planes, the default scale, the choice of format by file extension, the level-end message
 * drawn over the field, and sound rendered frame by frame away from a device. Each test builds its
 * input by hand and checks the output value by value. Planes owns tightly packed buffers, and its
 * View hands YuvBlocks their pointers and strides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sound/game_sounds.h"
#include "sound/mixer.h"
#include "sound/tick_sounds.h"
#include "tests/play/play_test_support.h"
#include "video/field_message.h"
#include "video/offline_sound.h"
#include "video/pixel_blocks.h"
#include "video/video_format.h"

namespace tarvolix {
namespace {

// The planes of a picture of the size given, packed without padding.
struct Planes {
  // Each chroma plane is a quarter of the luma plane, so both sides must be even. A 2 x 2 picture,
  // for example, has one sample in each chroma plane.
  Planes(int width, int height) : y(width * height), u(width * height / 4), v(width * height / 4), width(width) {}
  // Strides equal the plane widths because nothing pads the rows: width for luma and width / 2 for
  // both chroma planes.
  YuvPlanes View() { return {y.data(), u.data(), v.data(), width, width / 2, width / 2}; }
  std::vector<std::uint8_t> y, u, v;
  int width;
};

// Worked luma for white: (16829 + 33039 + 6416) x 255 + (16 << 16) + 32768 = 15433764, and
// shifting right by 16 gives 235. For grey 0x80 the same sum gives 8285696 and 126.
TEST(PixelBlocksTest, ColoursBecomeTheirBt601LimitedRangeValues) {
  const struct {
    std::uint32_t pixel;
    int y, u, v;
  } cases[] = {
      {0xFF000000, 16, 128, 128}, {0xFFFFFFFF, 235, 128, 128}, {0xFFFF0000, 81, 90, 240},
      {0xFF00FF00, 145, 54, 34},  {0xFF0000FF, 41, 240, 110},  {0xFF808080, 126, 128, 128},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.pixel);
    // A uniform 2 x 2 field at scale 1 has a single chroma sample, so the front of u and v is the
    // whole chroma plane, unmixed with any other colour.
    const std::vector<std::uint32_t> field(4, entry.pixel);
    Planes planes(2, 2);
    YuvBlocks(2, 2, 1).Convert(field, planes.View());
    EXPECT_EQ(planes.y, std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(entry.y)));
    EXPECT_EQ(planes.u.front(), entry.u);
    EXPECT_EQ(planes.v.front(), entry.v);
  }
}

// Every pixel a block of its own luma; at an even scale its own chroma too,
// at an odd one the chroma samples across a block's edge the mean of both.
TEST(PixelBlocksTest, EachPixelBecomesASquareBlockOfItsOwnColour) {
  constexpr int kWidth = 4;
  constexpr int kHeight = 2;
  const std::vector<std::uint32_t> field = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF,
                                            0xFF00FF00, 0xFF808080, 0xFF000000, 0xFFFFFFFF};
  // Each pixel's reference values come from a uniform field of that pixel alone, so its chroma is
  // never averaged with a neighbour's.
  std::vector<Planes> single;
  for (const std::uint32_t pixel : field) {
    single.emplace_back(2, 2);
    const std::vector<std::uint32_t> one(4, pixel);
    YuvBlocks(2, 2, 1).Convert(one, single.back().View());
  }
  for (const int scale : {1, 2, 3, 4}) {
    SCOPED_TRACE(scale);
    const YuvBlocks blocks(kWidth, kHeight, scale);
    ASSERT_EQ(blocks.Width(), kWidth * scale);
    ASSERT_EQ(blocks.Height(), kHeight * scale);
    Planes planes(kWidth * scale, kHeight * scale);
    YuvBlocks(kWidth, kHeight, scale).Convert(field, planes.View());
    // Maps a picture coordinate back to its field pixel by dividing by the scale. At scale 3,
    // picture (7, 4) falls on field (2, 1), which is entry 6.
    const auto own = [&](int x, int y) -> const Planes& { return single[(y / scale) * kWidth + x / scale]; };
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x)
        EXPECT_EQ(planes.y[y * kWidth * scale + x], own(x, y).y[0]) << x << "," << y;
    }
    for (int cy = 0; cy < kHeight * scale / 2; ++cy) {
      for (int cx = 0; cx < kWidth * scale / 2; ++cx) {
        const int x = 2 * cx, y = 2 * cy;
        // The mean of the four covered pixels is rounded as (sum + 2) / 4. At an even scale all
        // four belong to one field pixel, so the mean equals that pixel's value, which the checks
        // below state exactly.
        const int sum = own(x, y).u[0] + own(x + 1, y).u[0] + own(x, y + 1).u[0] + own(x + 1, y + 1).u[0];
        EXPECT_EQ(planes.u[cy * kWidth * scale / 2 + cx], (sum + 2) / 4) << cx << "," << cy;
        // At scale 3, chroma column 1 covers picture columns 2 and 3, which lie on field columns 0
        // and 1. Only the rounded mean holds there.
        if (scale % 2 == 0) {
          EXPECT_EQ(planes.u[cy * kWidth * scale / 2 + cx], own(x, y).u[0]) << "exact";
          EXPECT_EQ(planes.v[cy * kWidth * scale / 2 + cx], own(x, y).v[0]) << "exact";
        }
      }
    }
  }
}

// With a 446-line field, scale 1 gives 446 lines, below 720, and scale 2 gives 892, so 2 is the
// smallest scale that reaches 720.
TEST(PixelBlocksTest, TheDefaultScaleIsTheSmallestWithAtLeast720Lines) {
  EXPECT_EQ(DefaultVideoScale(), 2);
  EXPECT_LT(446 * (DefaultVideoScale() - 1), 720);
  EXPECT_GE(446 * DefaultVideoScale(), 720);
}

// The extension is matched without regard to case and may follow folders. A bare name, a name with
// no dot, and a name ending in .part are all refused.
TEST(VideoFormatTest, TheExtensionChoosesContainerAndCodecs) {
  const struct {
    const char* file;
    bool known;
    std::string_view container;
    std::string_view video;
    std::string_view sound;
  } cases[] = {
      {"clip.mp4", true, "mp4", "libx264", "aac"},
      {"a/b/CLIP.MP4", true, "mp4", "libx264", "aac"},
      {"clip.webm", true, "webm", "libvpx-vp9", "libopus"},
      {"clip.WebM", true, "webm", "libvpx-vp9", "libopus"},
      {"clip.mkv", false, {}, {}, {}},
      {"clip", false, {}, {}, {}},
      {"mp4", false, {}, {}, {}},
      {"clip.mp4.part", false, {}, {}, {}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.file);
    const auto format = VideoFormatFor(entry.file);
    ASSERT_EQ(format.has_value(), entry.known);
    if (!format) continue;
    EXPECT_EQ(format->container, entry.container);
    EXPECT_EQ(format->video_codec, entry.video);
    EXPECT_EQ(format->sound_codec, entry.sound);
  }
}

// The level-end message across the middle of the field, within nine tenths
// of its width, white over a dark outline; the rest of the field untouched.
TEST(FieldMessageTest, TheMessageLiesAcrossTheMiddleOfTheField) {
  constexpr int kWidth = 632;
  constexpr int kHeight = 446;
  constexpr std::uint32_t kSky = 0xFF102030;
  for (const std::string_view message : {"You have arrived to the base, ready for the next level", "OK",
                                         "A message far too long for the field, so long that it must be narrowed "
                                         "to fit nine tenths of the width of the field"}) {
    SCOPED_TRACE(message);
    std::vector<std::uint32_t> field(kWidth * kHeight, kSky);
    PrintFieldMessage(field, kWidth, kHeight, testing::TestTypeface(), message);
    // Records the bounding box of pure white pixels. Any pure black pixel marks the outline, since
    // the sky colour is neither.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    bool outlined = false;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t pixel = field[y * kWidth + x];
        if (pixel == 0xFF000000) outlined = true;
        if (pixel != 0xFFFFFFFF) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "no letters";
    EXPECT_TRUE(outlined);
    // Only white pixels are measured, so this bounds the letters without their one-pixel outline.
    EXPECT_LE(right - left + 1, kWidth * 9 / 10);
    // A sum of left and right near the width puts the centre near width / 2. A tolerance of 12 on
    // the sum allows about 6 pixels on the centre.
    EXPECT_NEAR(left + right, kWidth, 12) << "centred across";
    EXPECT_NEAR(top + bottom, kHeight, 12) << "centred down";
    EXPECT_LE(bottom - top + 1, 24) << "about 18 pixels high";
    // The corners keep the sky: drawing touches only the band the letters cover.
    EXPECT_EQ(field.front(), kSky);
    EXPECT_EQ(field.back(), kSky);
  }
}

// An event heard before a frame starts at that frame's first sample, the
// same samples as the mixer gives when asked at that moment.
TEST(OfflineSoundTest, AnEventsSoundStartsWithTheFirstSampleOfTheNextFrame) {
  const GameSounds sounds = MakeGameSounds();
  ASSERT_TRUE(sounds.error.empty()) << sounds.error;
  constexpr int kSilentFrames = 3;
  OfflineSound offline(sounds.bank);
  // Before any event every frame is full length, 960 samples, and silent.
  for (int i = 0; i < kSilentFrames; ++i) {
    const auto frame = offline.NextFrame();
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(OfflineSound::kSamplesPerFrame));
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](std::int16_t s) { return s == 0; })) << "frame " << i;
  }
  offline.Hear(TickEvent::kShotFired);
  // A reference mixer asked to play at the same moment must give, frame after frame, exactly what
  // the offline sound returns.
  Mixer reference(sounds.bank);
  reference.Play(static_cast<std::size_t>(SoundOf(TickEvent::kShotFired)));
  std::vector<std::int16_t> expected(OfflineSound::kSamplesPerFrame);
  for (int i = 0; i < 5; ++i) {
    reference.Render(expected);
    const auto frame = offline.NextFrame();
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), expected.begin())) << "frame " << i << " after the event";
  }
}

}  // namespace
}  // namespace tarvolix
