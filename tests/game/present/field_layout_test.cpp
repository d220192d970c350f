#include <gtest/gtest.h>

#include "game/present/field_layout.h"

namespace tarvolix {

namespace {

constexpr FieldScale kLargest{};
constexpr FieldScale kFill{0, true};

struct LayoutCase {
  const char* name;
  QSize window;  // logical
  qreal device_pixel_ratio;
  bool fullscreen;
  int scale;
  QRect device;
  qreal panel_scale;
  FieldScale chosen = kLargest;
  bool sharp = false;
};

// Screens of players: device pixels, scale k = the largest whole number with
// 632k x 446k inside them, the field centred on a whole logical pixel.
const LayoutCase kCases[] = {
    {"window", {632, 446}, 1, false, 1, {0, 0, 632, 446}, 1},
    {"window_hidpi", {632, 446}, 2, false, 2, {0, 0, 1264, 892}, 1},
    {"window_ratio_one_and_a_half", {632, 446}, 1.5, false, 0, {0, 0, 948, 669}, 1},
    {"fullscreen_1920x1200", {1920, 1200}, 1, true, 2, {328, 154, 1264, 892}, 2},
    {"fullscreen_1920x1080", {1920, 1080}, 1, true, 2, {328, 94, 1264, 892}, 2},
    {"fullscreen_1366x768", {1366, 768}, 1, true, 1, {367, 161, 632, 446}, 1},
    {"fullscreen_3840x2160", {3840, 2160}, 1, true, 4, {656, 188, 2528, 1784}, 4},
    // 3840 x 2400 device pixels: k = 5, the panel 2.5 logical pixels per
    // design pixel; the corner moves from (340, 85) to a whole logical pixel.
    {"fullscreen_hidpi_3840x2400", {1920, 1200}, 2, true, 5, {340, 84, 3160, 2230}, 2.5},
    // Not yet given the screen (no window manager): as in the window.
    {"fullscreen_before_resize", {632, 446}, 1, true, 1, {0, 0, 632, 446}, 1},
    {"fullscreen_smaller_than_canvas", {600, 400}, 1, true, 1, {0, 0, 632, 446}, 1},
    // A zoomed window is made the size of its scale: the field covers it.
    {"window_zoomed_to_2", {1264, 892}, 1, false, 2, {0, 0, 1264, 892}, 2},
    {"window_zoomed_to_3_at_ratio_2", {948, 669}, 2, false, 3, {0, 0, 1896, 1338}, 1.5},
    {"window_zoomed_to_1_at_ratio_2", {316, 223}, 2, false, 1, {0, 0, 632, 446}, 0.5},
    // A whole number chosen fullscreen, within what fits.
    {"fullscreen_1920x1080_at_1", {1920, 1080}, 1, true, 1, {644, 317, 632, 446}, 1, {1, false}},
    {"fullscreen_1920x1080_at_3_too_large", {1920, 1080}, 1, true, 2, {328, 94, 1264, 892}, 2, {3, false}},
    // Filling: one side of the screen covered, the other within a pixel of the canvas's shape.
    {"fill_1366x768", {1366, 768}, 1, true, 0, {139, 0, 1088, 768}, 1088.0 / 632, kFill, true},
    {"fill_1280x800", {1280, 800}, 1, true, 0, {73, 0, 1133, 800}, 1133.0 / 632, kFill, true},
    {"fill_1920x1080", {1920, 1080}, 1, true, 0, {195, 0, 1530, 1080}, 1530.0 / 632, kFill, true},
    {"fill_1920x1200", {1920, 1200}, 1, true, 0, {110, 0, 1700, 1200}, 1700.0 / 632, kFill, true},
    {"fill_1280x1024_higher_than_the_canvas", {1280, 1024}, 1, true, 0, {0, 60, 1280, 903}, 903.0 / 446, kFill, true},
    {"fill_hidpi_1366x768", {683, 384}, 2, true, 0, {138, 0, 1088, 768}, 1088.0 / 632 / 2, kFill, true},
    // Where filling shows nothing larger, the largest whole number stands for it.
    {"fill_1264x892_is_2", {1264, 892}, 1, true, 2, {0, 0, 1264, 892}, 2, kFill},
};

class LayOutFieldTest : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST_P(LayOutFieldTest, ScaleAndPlaceFollowTheScreensDevicePixels) {
  const LayoutCase& c = GetParam();
  const FieldLayout layout = LayOutField(c.window, c.device_pixel_ratio, c.fullscreen, c.chosen);
  EXPECT_EQ(layout.scale, c.scale);
  EXPECT_EQ(layout.sharp, c.sharp);
  EXPECT_EQ(layout.device, c.device);
  EXPECT_DOUBLE_EQ(layout.panel_scale, c.panel_scale);
  // The logical field is the device field at the window's ratio.
  EXPECT_DOUBLE_EQ(layout.logical.x() * c.device_pixel_ratio, c.device.x());
  EXPECT_DOUBLE_EQ(layout.logical.y() * c.device_pixel_ratio, c.device.y());
  EXPECT_DOUBLE_EQ(layout.logical.width() * c.device_pixel_ratio, c.device.width());
  EXPECT_DOUBLE_EQ(layout.logical.height() * c.device_pixel_ratio, c.device.height());
}

INSTANTIATE_TEST_SUITE_P(Screens, LayOutFieldTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace tarvolix
