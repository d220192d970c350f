#include <gtest/gtest.h>

#include "present/field_layout.h"

namespace tarvolix {

namespace {

struct LayoutCase {
  const char* name;
  QSize window;  // logical
  qreal device_pixel_ratio;
  bool fullscreen;
  int scale;
  QRect device;
  qreal panel_scale;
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
};

class LayOutFieldTest : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST_P(LayOutFieldTest, ScaleAndPlaceFollowTheScreensDevicePixels) {
  const LayoutCase& c = GetParam();
  const FieldLayout layout = LayOutField(c.window, c.device_pixel_ratio, c.fullscreen);
  EXPECT_EQ(layout.scale, c.scale);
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
