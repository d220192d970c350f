#include "assets/tools/png_file.h"

#include <stdexcept>
#include <string>

#include <QImage>
#include <QImageWriter>
#include <QString>

namespace tarvolix::art {

namespace {

constexpr int kOpaque = 255;
// Qt's PNG writer takes the compression level from the quality: 0 is its
// strongest compression (zlib level 9). The pixels come out the same either way.
constexpr int kStrongestCompression = 0;

QImage ToImage(const Picture& picture, Rgb transparent) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& pixel = picture.At(x, y);
      const int alpha = pixel == transparent ? 0 : kOpaque;
      image.setPixel(x, y, qRgba(pixel.red, pixel.green, pixel.blue, alpha));
    }
  }
  return image;
}

}  // namespace

void WritePng(const Picture& picture, Rgb transparent, const std::filesystem::path& path) {
  QImageWriter writer(QString::fromStdString(path.string()), "png");
  writer.setQuality(kStrongestCompression);
  if (!writer.write(ToImage(picture, transparent))) {
    throw std::runtime_error("cannot write " + path.string() + ": " + writer.errorString().toStdString());
  }
}

}  // namespace tarvolix::art
