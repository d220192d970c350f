#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace tarvolix {

// How large the field is shown on a screen of its own (fullscreen): a whole
// number of device pixels per canvas pixel, or as large as the screen allows.
struct FieldScale {
  // Device pixels per canvas pixel; 0 for the largest whole number that fits.
  int whole = 0;
  // The largest scale that fits, whole or not, drawn sharp.
  bool fill = false;

  bool operator==(const FieldScale&) const = default;
};

// Where the window shows the 632 x 446 canvas and at what size.
struct FieldLayout {
  // Device pixels per canvas pixel along each axis; 0 when that is not a
  // whole number (the toolkit's ratio, or the field drawn sharp).
  int scale = 1;
  // The canvas fills the field at a scale that is not a whole number: each
  // pixel widened by whole blocks, then reduced smoothly to the field's size.
  bool sharp = false;
  // The field in the window, in device pixels.
  QRect device;
  // The same in the window's logical coordinates.
  QRectF logical;
  // Logical pixels per design pixel for the menu panel over the field.
  qreal panel_scale = 1;
};

// The layout for a window of the given logical size and device pixel ratio.
// In a window of the canvas's own size the field covers it, at the ratio's
// scale; a window of another size (zoomed) shows the field at the largest
// whole-number scale whose device pixels fit it. Fullscreen, the field is
// shown at the scale chosen (a whole number no larger than fits, or filling
// the screen), centred, its corner on a whole logical pixel.
FieldLayout LayOutField(QSize window, qreal device_pixel_ratio, bool fullscreen, FieldScale chosen = {});

// The largest whole number of device pixels per canvas pixel that fits the
// device pixels given (at least 1).
int LargestWholeScale(QSize device_room);

// The largest size of the canvas's shape that fits the device pixels given,
// one side of it filling the room.
QSize FilledSize(QSize device_room);

// True when filling the room shows the canvas larger than its largest
// whole-number scale does.
bool FillIsLargerThanWhole(QSize device_room);

}  // namespace tarvolix
