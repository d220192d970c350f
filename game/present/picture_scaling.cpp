/*
 * Enlarges a design picture to a device size. Whole multiples go through ExpandToBlocks and other
 * sizes through a freshly prepared SharpScaler, both writing straight into the scaled image's
 * rows.
 */
#include "game/present/picture_scaling.h"

#include <cmath>
#include <cstdint>

#include "game/present/pixel_blocks.h"
#include "game/present/sharp_scaling.h"

namespace tarvolix {

namespace {

std::ptrdiff_t PixelsPerLine(const QImage& image) {
  // Strides are counted in 32-bit pixels, not bytes, since both images hold four-byte pixels.
  return image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
}

// The whole number the design is enlarged by to reach the size, or 0.
int WholeMultiple(QSize design, QSize size) {
  // An empty design returns 0 before dividing by its width. Example: design 100x50 to 300x150
  // gives 3; to 300x160 gives 0, since the height misses.
  if (design.isEmpty() || size.width() % design.width() != 0) return 0;
  const int multiple = size.width() / design.width();
  return size == design * multiple ? multiple : 0;
}

}  // namespace

QSize ScaledSize(QSize design, qreal device_scale) {
  return {static_cast<int>(std::lround(design.width() * device_scale)),
          static_cast<int>(std::lround(design.height() * device_scale))};
}

QPixmap ScaledPicture(const QImage& design, QSize device_size, qreal device_pixel_ratio) {
  if (design.isNull() || device_size.isEmpty()) return {};
  // Both paths copy or blend 32-bit words, so the source is first put into one of two 32-bit
  // layouts.
  const QImage source =
      design.convertToFormat(design.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  QImage scaled(device_size, source.format());
  const SourceRows from{reinterpret_cast<const std::uint32_t*>(source.constBits()), PixelsPerLine(source)};
  const TargetRows to{reinterpret_cast<std::uint32_t*>(scaled.bits()), PixelsPerLine(scaled)};
  const BlockArea whole{0, 0, device_size.width(), device_size.height()};
  if (const int multiple = WholeMultiple(source.size(), device_size)) {
    ExpandToBlocks(from, multiple, to, whole);
  } else {
    SharpScaler sharp;
    sharp.Prepare(source.width(), source.height(), device_size.width(), device_size.height());
    sharp.Scale(from, to, whole);
  }
  scaled.setDevicePixelRatio(device_pixel_ratio);
  return QPixmap::fromImage(scaled);
}

}  // namespace tarvolix
