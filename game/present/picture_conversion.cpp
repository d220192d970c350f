/*
 * Turns the game's pixel pictures into toolkit images: Wrap views the pixels in place without
 * copying, and each caller then copies so the image owns its pixels.
 */
#include "game/present/picture_conversion.h"

#include "play/canvas.h"

namespace tarvolix {

namespace {

QImage Wrap(const PixelImage& picture, QImage::Format format) {
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height, picture.width * 4,
                format);
}

}  // namespace

QImage ToQImage(const PixelImage& picture) { return Wrap(picture, QImage::Format_RGB32).copy(); }

QImage ToIconImage(const PixelImage& picture) {
  PixelImage masked = picture;
  for (std::uint32_t& pixel : masked.pixels) {
    // The masked copy leaves the caller's picture unchanged; key-green pixels become 0, which
    // reads as transparent under ARGB32.
    if (pixel == PixelFromColour(kKeyGreen)) pixel = 0;  // fully transparent
  }
  return Wrap(masked, QImage::Format_ARGB32).copy();
}

}  // namespace tarvolix
