#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tarvolix {

// A picture of the design (a menu picture, a frame drawn at its design size)
// enlarged to the device pixels given: each pixel an exact block where the
// size is a whole multiple of the design's, drawn sharp (SharpScaler)
// otherwise. The result carries the window's device pixel ratio.
QPixmap ScaledPicture(const QImage& design, QSize device_size, qreal device_pixel_ratio);

// The device size of a design picture shown at `device_scale` device pixels
// per design pixel, rounded to whole pixels.
QSize ScaledSize(QSize design, qreal device_scale);

}  // namespace tarvolix
