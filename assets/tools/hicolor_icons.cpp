/*
 * Turns the window icon into the PNG files of a desktop icon theme. WindowIcon picks the icon out
 * of the rendered pictures, and WriteHicolorIcons enlarges it by a whole factor for each listed
 * size before writing it through WritePng.
 */
#include "assets/tools/hicolor_icons.h"

#include <stdexcept>

#include "assets/tools/picture_script.h"
#include "assets/tools/png_file.h"

namespace tarvolix::art {

namespace {

constexpr const char* kWindowIconFile = "window_icon.bmp";

}  // namespace

Picture Enlarge(const Picture& picture, int factor) {
  Picture large{picture.file_name, picture.width * factor, picture.height * factor, {}};
  large.pixels.resize(static_cast<std::size_t>(large.width) * static_cast<std::size_t>(large.height));
  for (int y = 0; y < large.height; ++y) {
    // Each target pixel takes the source pixel its coordinates divide down to: with factor 4,
    // target (100, 37) copies source (25, 9).
    for (int x = 0; x < large.width; ++x) large.At(x, y) = picture.At(x / factor, y / factor);
  }
  return large;
}

// The returned reference points into the vector, which must outlive its use.
const Picture& WindowIcon(const std::vector<Picture>& pictures) {
  for (const auto& picture : pictures) {
    if (picture.file_name == kWindowIconFile) return picture;
  }
  throw std::runtime_error(std::string("the art sources make no ") + kWindowIconFile);
}

void WriteHicolorIcons(const Picture& window_icon, const std::string& icon_name, const std::filesystem::path& folder) {
  for (const int size : kHicolorSizes) {
    // A size that is not a whole multiple throws before that size is written, but sizes earlier in
    // the list are already on disk.
    if (size % window_icon.width != 0 || size % window_icon.height != 0) {
      throw std::runtime_error("the icon size " + std::to_string(size) + " is no whole multiple of the window icon");
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const auto apps = folder / square / "apps";
    // Creates the <n>x<n>/apps folders as needed, including the size folder itself.
    std::filesystem::create_directories(apps);
    WritePng(Enlarge(window_icon, size / window_icon.width), kKeyGreen, apps / (icon_name + ".png"));
  }
}

}  // namespace tarvolix::art
