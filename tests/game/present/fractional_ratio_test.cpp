#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include <QImage>
#include <QScreen>
#include <QTest>

#include "game/frm_main.h"
#include "game/menu/menu_panel.h"
#include "play/canvas.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

// These tests run at a device pixel ratio that is not a whole number
// (QT_SCALE_FACTOR=1.5 or QT_SCREEN_SCALE_FACTORS=1.5, on screens of the
// sizes below: tests/game/present/CMakeLists.txt).
class FractionalRatioTest : public WindowTest {
 protected:
  void SetUp() override {
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    const qreal ratio = window_->devicePixelRatioF();
    ASSERT_GT(std::abs(ratio - std::round(ratio)), 0.1) << "the ratio is " << ratio << ", a whole number";
  }

  // Device pixels per canvas pixel shown across the field; 0 where that is not a whole number.
  int ShownScale() const {
    const double device_width = FieldRect().width() * window_->devicePixelRatioF();
    const double scale = device_width / Canvas::ScaleWidth;
    return std::abs(scale - std::round(scale)) < 1e-6 ? static_cast<int>(std::round(scale)) : 0;
  }

  void PressZoom(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key, Qt::ControlModifier); }
};

// The field as the player sees it: every device pixel of it the colour of
// the canvas pixel whose block it lies in. Uneven blocks (1.5 device pixels a
// canvas pixel, drawn nearest-neighbour, make strokes 1 and 2 pixels wide)
// put some device pixels in the wrong column or row.
TEST_F(FractionalRatioTest, OpensAtAWholeScaleAndShowsTheCanvasInEvenBlocks) {
  const int scale = ShownScale();
  ASSERT_GT(scale, 0) << "the field is " << FieldRect().width() << " logical pixels wide at a ratio of "
                      << window_->devicePixelRatioF();
  ClickPlay();
  const auto drawn = [&] {
    const std::uint32_t* pixels = Parts().canvas->Bits();
    return std::any_of(pixels, pixels + Canvas::ScaleWidth * Canvas::ScaleHeight,
                       [](std::uint32_t pixel) { return (pixel & 0xFFFFFFU) != 0; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().picMain.isHidden() && drawn(); }))
      << "the game drawn on the canvas after Play";
  Parts().Timer1.stop();
  const QImage shown = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint corner = (FieldRect().topLeft() * window_->devicePixelRatioF()).toPoint();
  const std::uint32_t* canvas = Parts().canvas->Bits();
  int unlike = 0;
  for (int y = 0; y < Canvas::ScaleHeight * scale; ++y) {
    for (int x = 0; x < Canvas::ScaleWidth * scale; ++x) {
      const std::uint32_t wanted = canvas[(y / scale) * Canvas::ScaleWidth + x / scale] & 0xFFFFFFU;
      if ((shown.pixel(corner.x() + x, corner.y() + y) & 0xFFFFFFU) != wanted) ++unlike;
    }
  }
  EXPECT_EQ(unlike, 0) << "device pixels unlike their canvas pixel at scale " << scale;
}

// Until a scale is chosen the window shows the whole scale nearest the ratio
// that fits, and the zoom keys step from the scale shown: on a 1920 x 1080
// screen 2 is the largest, on a 2560 x 1440 one the next step is 3.
TEST_F(FractionalRatioTest, ZoomKeysStepFromTheScaleShown) {
  const struct {
    QSize device_screen;
    int opened;
    int up;
    int down;
  } cases[] = {
      {{1920, 1080}, 2, 2, 1},
      {{2560, 1440}, 2, 3, 2},
  };
  // The logical screen is the device one divided by the ratio, rounded.
  const QSizeF screen = QSizeF(window_->screen()->geometry().size()) * window_->devicePixelRatioF();
  const auto near = [&](const auto& c) {
    return std::abs(c.device_screen.width() - screen.width()) < 2 &&
           std::abs(c.device_screen.height() - screen.height()) < 2;
  };
  const auto* found = std::find_if(std::begin(cases), std::end(cases), near);
  ASSERT_NE(found, std::end(cases)) << "no case for a screen of " << screen.width() << " x " << screen.height();
  EXPECT_EQ(ShownScale(), found->opened);
  PressZoom(Qt::Key_Equal);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShownScale() == found->up; }))
      << "Ctrl+= shows scale " << ShownScale() << ", not " << found->up;
  PressZoom(Qt::Key_Minus);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShownScale() == found->down; }))
      << "Ctrl+= then Ctrl+- shows scale " << ShownScale() << ", not " << found->down;
}

}  // namespace tarvolix
