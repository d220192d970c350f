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

TEST(PixelBlocksTest, EachPixelBecomesASquareBlockOfItsOwnColour) {
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  const std::vector<std::uint32_t> field = {1, 2, 3, 4, 5, 6};
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    std::vector<std::uint32_t> blocks(field.size() * scale * scale, 0);
    ScaleIntoBlocks(field, kWidth, kHeight, scale, blocks);
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x) {
        EXPECT_EQ(blocks[y * kWidth * scale + x], field[(y / scale) * kWidth + x / scale]) << x << "," << y;
      }
    }
  }
}

TEST(PixelBlocksTest, TheDefaultScaleIsTheSmallestWithAtLeast720Lines) {
  EXPECT_EQ(DefaultVideoScale(), 2);
  EXPECT_LT(446 * (DefaultVideoScale() - 1), 720);
  EXPECT_GE(446 * DefaultVideoScale(), 720);
}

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
    EXPECT_LE(right - left + 1, kWidth * 9 / 10);
    EXPECT_NEAR(left + right, kWidth, 12) << "centred across";
    EXPECT_NEAR(top + bottom, kHeight, 12) << "centred down";
    EXPECT_LE(bottom - top + 1, 24) << "about 18 pixels high";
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
  for (int i = 0; i < kSilentFrames; ++i) {
    const auto frame = offline.NextFrame();
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(OfflineSound::kSamplesPerFrame));
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](std::int16_t s) { return s == 0; })) << "frame " << i;
  }
  offline.Hear(TickEvent::kShotFired);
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
