#include "game/present/field_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "play/canvas.h"

namespace tarvolix {

namespace {

const QSize kCanvasSize(Canvas::ScaleWidth, Canvas::ScaleHeight);

// A ratio of whole device pixels, as the window normally has one.
bool IsWholeNumber(qreal ratio) { return ratio >= 1 && std::abs(ratio - std::round(ratio)) < 1e-9; }

FieldLayout InOwnWindow(qreal device_pixel_ratio) {
  FieldLayout layout;
  layout.scale = IsWholeNumber(device_pixel_ratio) ? static_cast<int>(std::round(device_pixel_ratio)) : 0;
  layout.logical = QRectF(0, 0, Canvas::ScaleWidth, Canvas::ScaleHeight);
  layout.device =
      QRectF(0, 0, Canvas::ScaleWidth * device_pixel_ratio, Canvas::ScaleHeight * device_pixel_ratio).toAlignedRect();
  return layout;
}

// The corner of a field `used` device pixels long centred in `room`, moved
// left onto a whole logical pixel so the panel and the bars sit exactly.
int CentredCorner(int room, int used, int whole_ratio) {
  const int corner = std::max(0, (room - used) / 2);
  return corner / whole_ratio * whole_ratio;
}

QSize DeviceSize(QSize window, qreal device_pixel_ratio) {
  return {static_cast<int>(std::floor(window.width() * device_pixel_ratio + 1e-6)),
          static_cast<int>(std::floor(window.height() * device_pixel_ratio + 1e-6))};
}

// The field of the size given, centred in the window.
FieldLayout Centred(QSize device_window, QSize used, qreal device_pixel_ratio) {
  // A corner on a whole logical pixel needs a whole ratio; otherwise the
  // nearest device pixel will do.
  const int whole_ratio = IsWholeNumber(device_pixel_ratio) ? static_cast<int>(std::round(device_pixel_ratio)) : 1;
  FieldLayout layout;
  layout.device = QRect(QPoint(CentredCorner(device_window.width(), used.width(), whole_ratio),
                               CentredCorner(device_window.height(), used.height(), whole_ratio)),
                        used);
  layout.logical = QRectF(QPointF(layout.device.topLeft()) / device_pixel_ratio, QSizeF(used) / device_pixel_ratio);
  return layout;
}

FieldLayout AtWholeScale(QSize device_window, int scale, qreal device_pixel_ratio) {
  FieldLayout layout = Centred(device_window, kCanvasSize * scale, device_pixel_ratio);
  layout.scale = scale;
  layout.panel_scale = scale / device_pixel_ratio;
  return layout;
}

FieldLayout Filling(QSize device_window, qreal device_pixel_ratio) {
  const QSize used = FilledSize(device_window);
  FieldLayout layout = Centred(device_window, used, device_pixel_ratio);
  layout.scale = 0;
  layout.sharp = true;
  // The side that fills the screen gives the scale; the other is within a pixel of it.
  const qreal scale = std::min(qreal(used.width()) / Canvas::ScaleWidth, qreal(used.height()) / Canvas::ScaleHeight);
  layout.panel_scale = scale / device_pixel_ratio;
  return layout;
}

}  // namespace

int LargestWholeScale(QSize device_room) {
  return std::max(1, std::min(device_room.width() / Canvas::ScaleWidth, device_room.height() / Canvas::ScaleHeight));
}

QSize FilledSize(QSize device_room) {
  // Compared in whole numbers: the room is wider than the canvas's shape when
  // width x 446 > height x 632.
  const std::int64_t across = std::int64_t{device_room.width()} * Canvas::ScaleHeight;
  const std::int64_t down = std::int64_t{device_room.height()} * Canvas::ScaleWidth;
  if (across > down) return {static_cast<int>(down / Canvas::ScaleHeight), device_room.height()};
  return {device_room.width(), static_cast<int>(across / Canvas::ScaleWidth)};
}

bool FillIsLargerThanWhole(QSize device_room) {
  return FilledSize(device_room).height() > Canvas::ScaleHeight * LargestWholeScale(device_room);
}

FieldLayout LayOutField(QSize window, qreal device_pixel_ratio, bool fullscreen, FieldScale chosen) {
  if (!fullscreen && window == kCanvasSize) return InOwnWindow(device_pixel_ratio);
  const QSize device_window = DeviceSize(window, device_pixel_ratio);
  const int largest = LargestWholeScale(device_window);
  if (fullscreen && chosen.fill && FillIsLargerThanWhole(device_window)) {
    return Filling(device_window, device_pixel_ratio);
  }
  const int whole = fullscreen && chosen.whole > 0 && !chosen.fill ? std::min(chosen.whole, largest) : largest;
  return AtWholeScale(device_window, whole, device_pixel_ratio);
}

}  // namespace tarvolix
