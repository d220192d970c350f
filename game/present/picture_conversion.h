#pragma once

#include <QImage>

#include "play/pixel_image.h"

namespace tarvolix {

// A copy of the picture for the toolkit (same pixel layout, so no conversion).
QImage ToQImage(const PixelImage& picture);

// The same, with the key green turned transparent: the window icon's mask.
QImage ToIconImage(const PixelImage& picture);

}  // namespace tarvolix
