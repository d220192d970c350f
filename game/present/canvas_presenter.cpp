#include "game/present/canvas_presenter.h"

#include <cmath>
#include <optional>

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include "play/canvas.h"

namespace tarvolix {

namespace {

SourceRows CanvasRows(const std::uint32_t* pixels) { return {pixels, Canvas::ScaleWidth}; }

QImage WrapCanvas(const std::uint32_t* pixels) {
  return QImage(reinterpret_cast<const uchar*>(pixels), Canvas::ScaleWidth, Canvas::ScaleHeight, Canvas::kBytesPerLine,
                QImage::Format_RGB32);
}

// The window's backing store is one of these; the canvas's opaque 0xFFRRGGBB
// pixels mean the same in both.
bool HoldsCanvasPixels(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// The image the raster engine paints on, or none.
QImage* RasterImage(QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  return HoldsCanvasPixels(*image) ? image : nullptr;
}

// Where the field lies in the painter's device: only a whole-pixel shift and
// the scale the layout was made for are taken; anything else draws the
// prepared image instead.
std::optional<QRect> FieldInDevice(const QPainter& painter, const FieldLayout& layout) {
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale) return std::nullopt;
  const QRectF mapped = transform.mapRect(layout.logical);
  const QRect whole = mapped.toRect();
  constexpr qreal kTolerance = 1e-3;
  if (std::abs(mapped.x() - whole.x()) > kTolerance || std::abs(mapped.y() - whole.y()) > kTolerance ||
      whole.size() != layout.device.size()) {
    return std::nullopt;
  }
  return whole;
}

}  // namespace

void CanvasPresenter::PaintBars(QPainter& painter, const QRect& window, const FieldLayout& layout) {
  const QRectF& field = layout.logical;
  // Each bar reaches into the field wherever its edge falls inside a logical
  // pixel; the canvas, painted next, covers that.
  const int left = static_cast<int>(std::ceil(field.left()));
  const int top = static_cast<int>(std::ceil(field.top()));
  const int right = static_cast<int>(std::floor(field.right()));
  const int bottom = static_cast<int>(std::floor(field.bottom()));
  const QRect bars[] = {
      QRect(QPoint(window.left(), window.top()), QPoint(left - 1, window.bottom())),
      QRect(QPoint(right, window.top()), QPoint(window.right(), window.bottom())),
      QRect(QPoint(left, window.top()), QPoint(right - 1, top - 1)),
      QRect(QPoint(left, bottom), QPoint(right - 1, window.bottom())),
  };
  for (const QRect& bar : bars) {
    if (bar.isValid()) painter.fillRect(bar, Qt::black);
  }
}

void CanvasPresenter::PaintCanvas(QPainter& painter, const QRegion& region, const FieldLayout& layout,
                                  const std::uint32_t* canvas_pixels) {
  if (layout.sharp) {
    const QSize size = layout.device.size();
    if (sharp_.TargetWidth() != size.width() || sharp_.TargetHeight() != size.height()) {
      sharp_.Prepare(Canvas::ScaleWidth, Canvas::ScaleHeight, size.width(), size.height());
    }
  } else if (layout.scale <= 1) {
    // The toolkit's own drawing: pixel for pixel at scale 1; at a ratio that
    // is not a whole number the best it can do.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(layout.logical, WrapCanvas(canvas_pixels));
    return;
  }
  if (!WriteIntoDevice(painter, region, layout, canvas_pixels)) DrawPrepared(painter, layout, canvas_pixels);
}

bool CanvasPresenter::WriteIntoDevice(QPainter& painter, const QRegion& region, const FieldLayout& layout,
                                      const std::uint32_t* canvas_pixels) {
  QImage* image = RasterImage(painter);
  if (image == nullptr) return false;
  const std::optional<QRect> field = FieldInDevice(painter, layout);
  if (!field || !image->rect().contains(*field)) return false;

  const std::ptrdiff_t stride = image->bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
  auto* first_pixel = reinterpret_cast<std::uint32_t*>(image->bits()) + field->y() * stride + field->x();
  const TargetRows field_rows{first_pixel, stride};
  const QTransform transform = painter.deviceTransform();
  // Writing here passes by the painter's clipping: only the paint event's
  // region is written, or children not repainted now would be painted over.
  for (const QRect& part : region) {
    const QRect inside = transform.mapRect(QRectF(part)).toAlignedRect() & *field;
    if (inside.isEmpty()) continue;
    const QRect area = inside.translated(-field->topLeft());
    WriteField(canvas_pixels, layout, field_rows, {area.x(), area.y(), area.width(), area.height()});
  }
  return true;
}

void CanvasPresenter::WriteField(const std::uint32_t* canvas_pixels, const FieldLayout& layout, TargetRows field,
                                 BlockArea area) {
  if (layout.sharp) {
    sharp_.Scale(CanvasRows(canvas_pixels), field, area);
  } else {
    ExpandToBlocks(CanvasRows(canvas_pixels), layout.scale, field, area);
  }
}

void CanvasPresenter::DrawPrepared(QPainter& painter, const FieldLayout& layout, const std::uint32_t* canvas_pixels) {
  const QSize size = layout.device.size();
  if (prepared_.size() != size) prepared_ = QImage(size, QImage::Format_RGB32);
  const TargetRows target{reinterpret_cast<std::uint32_t*>(prepared_.bits()),
                          prepared_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t))};
  WriteField(canvas_pixels, layout, target, {0, 0, size.width(), size.height()});
  prepared_.setDevicePixelRatio(size.width() / layout.logical.width());
  painter.drawImage(layout.logical.topLeft(), prepared_);
}

}  // namespace tarvolix
