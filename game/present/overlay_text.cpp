/*
 * Sizes texts over the field by its height and paints them white inside a black outline.
 */
#include "game/present/overlay_text.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace tarvolix {

int FieldShareInPixels(const QRectF& field, double share) {
  // Example: a 446-row field at share 0.10 gives 45 pixels.
  return std::max(1, static_cast<int>(std::lround(field.height() * share)));
}

void PaintOutlinedText(QPainter& painter, const QPainterPath& path, double outline_width) {
  painter.strokePath(path, QPen(Qt::black, std::max(1.0, outline_width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Filled after stroking, so the white covers the outline's inner half.
  painter.fillPath(path, Qt::white);
}

}  // namespace tarvolix
