#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include "game/present/canvas_presenter.h"
#include "game/present/field_layout.h"
#include "play/canvas.h"

namespace tarvolix {

namespace {

constexpr QRgb kUntouched = 0xFF123456;

// Canvas pixels that all differ, so a pixel out of place shows.
std::vector<std::uint32_t> DistinctCanvas() {
  std::vector<std::uint32_t> pixels(Canvas::ScaleWidth * Canvas::ScaleHeight);
  for (std::size_t index = 0; index < pixels.size(); ++index) {
    pixels[index] = 0xFF000000U | static_cast<std::uint32_t>(index * 2654435761U >> 8);
  }
  return pixels;
}

std::uint32_t CanvasAt(const std::vector<std::uint32_t>& canvas, int x, int y) {
  return canvas[static_cast<std::size_t>(y) * Canvas::ScaleWidth + x];
}

// The device pixel expected at (x, y): the canvas pixel of its block inside
// the field, else whatever is expected around it.
std::uint32_t Expected(const std::vector<std::uint32_t>& canvas, const FieldLayout& layout, int x, int y, QRgb around) {
  if (!layout.device.contains(x, y)) return around;
  return CanvasAt(canvas, (x - layout.device.x()) / layout.scale, (y - layout.device.y()) / layout.scale);
}

struct PresentCase {
  const char* name;
  QSize window;  // logical
  qreal device_pixel_ratio;
  bool fullscreen;
};

const PresentCase kPresentCases[] = {
    {"window_at_ratio_2", {632, 446}, 2, false},
    {"fullscreen_1920x1200", {1920, 1200}, 1, true},
    {"fullscreen_at_ratio_2_scale_5", {1920, 1200}, 2, true},
};

class CanvasPresenterTest : public ::testing::TestWithParam<PresentCase> {};

}  // namespace

// Written straight into the raster engine's image, which passes by the
// painter's clipping: the paint event's region must be all that is written.
TEST_P(CanvasPresenterTest, RasterImageGetsExactBlocksInsideThePaintRegionOnly) {
  const PresentCase& c = GetParam();
  const FieldLayout layout = LayOutField(c.window, c.device_pixel_ratio, c.fullscreen);
  ASSERT_GE(layout.scale, 2);
  const std::vector<std::uint32_t> canvas = DistinctCanvas();
  const std::vector<std::uint32_t> before = canvas;
  QImage image((QSizeF(c.window) * c.device_pixel_ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(c.device_pixel_ratio);
  image.fill(kUntouched);
  // Two rectangles of the region: one across the field's corner, one inside it.
  const QPoint corner = layout.logical.topLeft().toPoint();
  const QRegion region =
      QRegion(QRect(corner - QPoint(5, 3), QSize(41, 17))) + QRegion(QRect(corner + QPoint(101, 77), QSize(63, 29)));
  {
    QPainter painter(&image);
    CanvasPresenter presenter;
    presenter.PaintCanvas(painter, region, layout, canvas.data());
  }
  const QRegion device_region = QTransform::fromScale(c.device_pixel_ratio, c.device_pixel_ratio).map(region);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb expected =
          device_region.contains(QPoint(x, y)) ? Expected(canvas, layout, x, y, kUntouched) : kUntouched;
      ASSERT_EQ(row[x], expected) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(canvas, before);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CanvasPresenterTest, ::testing::ValuesIn(kPresentCases),
                         [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

// Filling a 1366 x 768 screen, sharp: every device pixel of the paint
// region that lies wholly inside a canvas pixel has that pixel's exact
// colour, the field spans the screen's height, and nothing outside the
// region is written.
TEST(CanvasPresenterFill, DevicePixelsInsideCanvasPixelsAreExactWithinThePaintRegionOnly) {
  const QSize screen(1366, 768);
  const FieldLayout layout = LayOutField(screen, 1, true, {0, true});
  ASSERT_TRUE(layout.sharp);
  EXPECT_EQ(layout.device.top(), 0);
  EXPECT_EQ(layout.device.height(), 768);
  const std::vector<std::uint32_t> canvas = DistinctCanvas();
  QImage image(screen, QImage::Format_RGB32);
  image.fill(kUntouched);
  const QRegion region = QRegion(QRect(100, 50, 400, 300)) + QRegion(QRect(700, 400, 555, 368));
  {
    QPainter painter(&image);
    CanvasPresenter presenter;
    presenter.PaintCanvas(painter, region, layout, canvas.data());
  }
  const double scale_x = double(layout.device.width()) / Canvas::ScaleWidth;
  const double scale_y = double(layout.device.height()) / Canvas::ScaleHeight;
  const auto inside = [](int d, int pixel, double scale) { return d >= pixel * scale && d + 1 <= (pixel + 1) * scale; };
  long exact = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QPoint device(x, y);
      if (!region.contains(device) || !layout.device.contains(device)) {
        ASSERT_EQ(row[x], kUntouched) << "at " << x << "," << y;
        continue;
      }
      const int fx = x - layout.device.x();
      const int cx = static_cast<int>(fx / scale_x);
      const int cy = static_cast<int>(y / scale_y);
      if (inside(fx, cx, scale_x) && inside(y, cy, scale_y)) {
        ASSERT_EQ(row[x], CanvasAt(canvas, cx, cy)) << "at " << x << "," << y;
        ++exact;
      } else {
        ASSERT_NE(row[x], kUntouched) << "at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(exact, 0);
}

// A paint engine other than the raster one (here a recording) gets a prepared
// image of device pixels drawn 1:1; the bars around the field are black.
TEST(CanvasPresenterOtherEngine, DrawsThePreparedBlocksCentredOnBlack) {
  const QSize screen(1920, 1200);
  const FieldLayout layout = LayOutField(screen, 1, true);
  const std::vector<std::uint32_t> canvas = DistinctCanvas();
  QPicture recording;
  {
    QPainter painter(&recording);
    ASSERT_NE(painter.paintEngine()->type(), QPaintEngine::Raster);
    CanvasPresenter presenter;
    CanvasPresenter::PaintBars(painter, QRect(QPoint(0, 0), screen), layout);
    presenter.PaintCanvas(painter, QRegion(QRect(QPoint(0, 0), screen)), layout, canvas.data());
  }
  QImage image(screen, QImage::Format_RGB32);
  image.fill(kUntouched);
  {
    QPainter painter(&image);
    recording.play(&painter);
  }
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(row[x], Expected(canvas, layout, x, y, 0xFF000000)) << "at " << x << "," << y;
    }
  }
}

}  // namespace tarvolix
