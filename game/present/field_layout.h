#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace tarvolix {

// Where the window shows the 632 x 446 canvas and at what size.
struct FieldLayout {
  // Device pixels per canvas pixel along each axis; 0 when the toolkit
  // scales the picture by a ratio that is not a whole number.
  int scale = 1;
  // The field in the window, in device pixels.
  QRect device;
  // The same in the window's logical coordinates.
  QRectF logical;
  // Logical pixels per design pixel for the menu panel over the field.
  qreal panel_scale = 1;
};

// The layout for a window of the given logical size and device pixel ratio.
// In a window of its own size the field covers it, at the ratio's scale.
// Fullscreen, the field is the canvas at the largest whole-number scale whose
// device pixels fit the window, centred (its corner on a whole logical pixel).
FieldLayout LayOutField(QSize window, qreal device_pixel_ratio, bool fullscreen);

}  // namespace tarvolix
