#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "assets/embedded_assets.h"
#include "play/bmp_reader.h"
#include "play/pixel_image.h"

// The desktop's icons made at build time, read back as a desktop reads them:
// the 32 x 32 one is the window icon pixel for pixel, the key green fully
// transparent; each larger one is made of exact k x k blocks of it.
namespace tarvolix {
namespace {

constexpr const char* kHicolorDir = TARVOLIX_HICOLOR_DIR;
constexpr const char* kIconName = TARVOLIX_APP_ID;
constexpr std::uint32_t kKeyGreen = 0x00FF00;
constexpr std::uint32_t kColourBits = 0xFFFFFF;

QImage ReadIcon(int size) {
  const auto square = std::to_string(size) + "x" + std::to_string(size);
  const auto path = std::filesystem::path(kHicolorDir) / square / "apps" / (std::string(kIconName) + ".png");
  QImage icon(QString::fromStdString(path.string()));
  EXPECT_FALSE(icon.isNull()) << path << " is missing or no PNG";
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// What the icon must show for one pixel of the window icon (0xFFRRGGBB).
QRgb Expected(std::uint32_t pixel) {
  const std::uint32_t rgb = pixel & kColourBits;
  if (rgb == kKeyGreen) return qRgba(0, 0, 0, 0);
  return qRgba(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF), 255);
}

TEST(HicolorIcons, EachSizeIsTheWindowIconInWholeBlocks) {
  const PixelImage window_icon = DecodeBmp(assets::WindowIconBmp());
  ASSERT_EQ(window_icon.width, 32);
  ASSERT_EQ(window_icon.height, 32);
  int transparent = 0;
  for (int y = 0; y < window_icon.height; ++y) {
    for (int x = 0; x < window_icon.width; ++x)
      transparent += (window_icon.At(x, y) & kColourBits) == kKeyGreen ? 1 : 0;
  }
  ASSERT_GT(transparent, 0) << "the window icon has no key green to make transparent";
  ASSERT_LT(transparent, 32 * 32) << "the window icon is all key green";

  for (const int size : {32, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = ReadIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    const int block = size / window_icon.width;
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb expected = Expected(window_icon.At(x / block, y / block));
        const QRgb actual = icon.pixel(x, y);
        // A transparent pixel's colour does not show; only its alpha counts.
        const bool same = qAlpha(expected) == 0 ? qAlpha(actual) == 0 : actual == expected;
        if (!same && wrong++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace tarvolix
