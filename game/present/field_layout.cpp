#include "present/field_layout.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace tarvolix {

namespace {

// A ratio of whole device pixels, as the window normally has one.
bool IsWholeNumber(qreal ratio) { return ratio >= 1 && std::abs(ratio - std::round(ratio)) < 1e-9; }

FieldLayout InOwnWindow(qreal device_pixel_ratio) {
  FieldLayout layout;
  layout.scale = IsWholeNumber(device_pixel_ratio) ? static_cast<int>(std::round(device_pixel_ratio)) : 0;
  layout.logical = QRectF(0, 0, Canvas::ScaleWidth, Canvas::ScaleHeight);
  layout.device = QRectF(0, 0, Canvas::ScaleWidth * device_pixel_ratio, Canvas::ScaleHeight * device_pixel_ratio)
                      .toAlignedRect();
  return layout;
}

// The corner of a field `used` device pixels long centred in `room`, moved
// left onto a whole logical pixel so the panel and the bars sit exactly.
int CentredCorner(int room, int used, int whole_ratio) {
  const int corner = std::max(0, (room - used) / 2);
  return corner / whole_ratio * whole_ratio;
}

}  // namespace

FieldLayout LayOutField(QSize window, qreal device_pixel_ratio, bool fullscreen) {
  if (!fullscreen) return InOwnWindow(device_pixel_ratio);
  const int device_width = static_cast<int>(std::floor(window.width() * device_pixel_ratio + 1e-6));
  const int device_height = static_cast<int>(std::floor(window.height() * device_pixel_ratio + 1e-6));
  const int scale =
      std::max(1, std::min(device_width / Canvas::ScaleWidth, device_height / Canvas::ScaleHeight));
  const QSize used(Canvas::ScaleWidth * scale, Canvas::ScaleHeight * scale);
  // A corner on a whole logical pixel needs a whole ratio; otherwise the
  // nearest device pixel will do.
  const int whole_ratio = IsWholeNumber(device_pixel_ratio) ? static_cast<int>(std::round(device_pixel_ratio)) : 1;
  FieldLayout layout;
  layout.scale = scale;
  layout.device = QRect(QPoint(CentredCorner(device_width, used.width(), whole_ratio),
                               CentredCorner(device_height, used.height(), whole_ratio)),
                        used);
  layout.logical = QRectF(QPointF(layout.device.topLeft()) / device_pixel_ratio,
                          QSizeF(used) / device_pixel_ratio);
  layout.panel_scale = scale / device_pixel_ratio;
  return layout;
}

}  // namespace tarvolix
