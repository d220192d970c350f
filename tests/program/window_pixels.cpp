// Reads back what a window shows on the X server, for the scripts that play
// the real program. Coordinates are in the window's client area, or, after
// "at <x> <y> <k>", in the canvas shown there k times enlarged (each canvas
// pixel read at the corner of its block).
//
//   window_pixels <window> count <x> <y> <w> <h> <rrggbb>   pixels of exactly that colour
//   window_pixels <window> nonblack <x> <y> <w> <h>         pixels that are not black
//   window_pixels <window> digest <x> <y> <w> <h>           a hash of the pixels, to compare two moments
//   window_pixels <window> ship                             "x y" of the ship's 32 x 32 box, or "none"
//   window_pixels <window> shot                             "x y" of a shot or bomb in flight, or "none"
//   window_pixels <window> save <file.ppm>                  the whole window, for a look after a failure
//   window_pixels <window> blocks <x> <y> <k>               the canvas shown k times enlarged at (x, y):
//       "<device pixels unlike their block's corner> <pixels not black around it>"
//   window_pixels <window> sharp <x> <y> <w> <h> <canvas.ppm> <skip x> <y> <w> <h>
//       the canvas shown filling w x h device pixels at (x, y), against the same canvas shown pixel for pixel
//       (saved before): "<device pixels wholly inside a canvas pixel unlike it> <such pixels compared>
//       <pixels not black around the field>"; the canvas pixels in the skip box are not compared
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Rgb = std::uint32_t;  // 0xRRGGBB

constexpr int kCanvasWidth = 632;
constexpr int kCanvasHeight = 446;

struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The ship's row 13 (frame 0 of the sprite sheet) from its column 10 on:
// light grey, ten whites, four cyans, two light greys. No other picture of
// the game holds this run, so it places the ship to the pixel.
constexpr int kShipRow = 13;
constexpr int kShipColumn = 10;
constexpr Rgb kLightGrey = 0xC8D0E4;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kCyan = 0x00E0FF;
constexpr std::array<Rgb, 17> kShipSignature{kLightGrey, kWhite, kWhite, kWhite,     kWhite,    kWhite,
                                             kWhite,     kWhite, kWhite, kWhite,     kWhite,    kCyan,
                                             kCyan,      kCyan,  kCyan,  kLightGrey, kLightGrey};

class WindowImage {
 public:
  WindowImage(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return;
    width_ = attributes.width;
    height_ = attributes.height;
    image_ = XGetImage(display, window, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), AllPlanes,
                       ZPixmap);
  }
  ~WindowImage() {
    if (image_ != nullptr) XDestroyImage(image_);
  }
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  bool Valid() const { return image_ != nullptr; }
  int Width() const { return view_ ? std::min(kCanvasWidth, (width_ - view_->x) / view_->scale) : width_; }
  int Height() const { return view_ ? std::min(kCanvasHeight, (height_ - view_->y) / view_->scale) : height_; }

  // From now on, coordinates are those of the canvas enlarged at the corner.
  void ViewCanvasAt(int x, int y, int scale) { view_ = View{x, y, scale}; }

  Rgb At(int x, int y) const {
    if (view_) return DeviceAt(view_->x + x * view_->scale, view_->y + y * view_->scale);
    return DeviceAt(x, y);
  }

  // The pixel of the window itself, whatever the view.
  Rgb DeviceAt(int x, int y) const {
    const unsigned long pixel = XGetPixel(image_, x, y);
    return Channel(pixel, image_->red_mask) << 16 | Channel(pixel, image_->green_mask) << 8 |
           Channel(pixel, image_->blue_mask);
  }

  int DeviceWidth() const { return width_; }
  int DeviceHeight() const { return height_; }

  // The part of the region that lies inside the window (or the view).
  Region Clip(Region region) const {
    const int right = std::min(region.x + region.width, Width());
    const int bottom = std::min(region.y + region.height, Height());
    region.x = std::max(region.x, 0);
    region.y = std::max(region.y, 0);
    region.width = std::max(right - region.x, 0);
    region.height = std::max(bottom - region.y, 0);
    return region;
  }

 private:
  // Scales a masked channel to 8 bits, whatever the depth of the visual.
  static Rgb Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<Rgb>(((pixel & mask) >> shift) * 255UL / top);
  }

  struct View {
    int x;
    int y;
    int scale;
  };

  int width_ = 0;
  int height_ = 0;
  XImage* image_ = nullptr;
  std::optional<View> view_;
};

template <typename Visit>
void ForEachPixel(const WindowImage& image, Region region, Visit visit) {
  region = image.Clip(region);
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x) visit(image.At(x, y));
  }
}

std::optional<std::pair<int, int>> FindShip(const WindowImage& image) {
  const int last = static_cast<int>(kShipSignature.size());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x + last <= image.Width(); ++x) {
      int matched = 0;
      while (matched < last && image.At(x + matched, y) == kShipSignature[matched]) ++matched;
      if (matched == last) return std::make_pair(x - kShipColumn, y - kShipRow);
    }
  }
  return std::nullopt;
}

// A shot and a bomb are squares of 3 x 3 red pixels with no red around them:
// the ground's red always lies under its white top and reaches the field's
// bottom, and a star is a single pixel.
constexpr Rgb kRed = 0xFF0000;
constexpr int kShotSize = 3;

bool IsShotAt(const WindowImage& image, int left, int top) {
  for (int y = top - 1; y <= top + kShotSize; ++y) {
    for (int x = left - 1; x <= left + kShotSize; ++x) {
      const bool inside = x >= left && x < left + kShotSize && y >= top && y < top + kShotSize;
      if ((image.At(x, y) == kRed) != inside) return false;
    }
  }
  return true;
}

std::optional<std::pair<int, int>> FindShot(const WindowImage& image) {
  for (int y = 1; y + kShotSize < image.Height(); ++y) {
    for (int x = 1; x + kShotSize < image.Width(); ++x) {
      if (image.At(x, y) == kRed && IsShotAt(image, x, y)) return std::make_pair(x, y);
    }
  }
  return std::nullopt;
}

// Checks the canvas shown at (x, y) with each of its pixels a scale x scale
// block: counts the device pixels inside that differ from their block's
// corner, and the pixels outside that are not black.
std::pair<long, long> BlockFaults(const WindowImage& image, int left, int top, int scale) {
  const int right = left + kCanvasWidth * scale;
  const int bottom = top + kCanvasHeight * scale;
  long unlike = 0;
  long lit = 0;
  for (int y = 0; y < image.DeviceHeight(); ++y) {
    for (int x = 0; x < image.DeviceWidth(); ++x) {
      const Rgb rgb = image.DeviceAt(x, y);
      if (x < left || x >= right || y < top || y >= bottom) {
        lit += rgb != 0 ? 1 : 0;
        continue;
      }
      const int corner_x = left + (x - left) / scale * scale;
      const int corner_y = top + (y - top) / scale * scale;
      unlike += rgb != image.DeviceAt(corner_x, corner_y) ? 1 : 0;
    }
  }
  return {unlike, lit};
}

// A P6 picture as saved by SavePpm.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

std::optional<Picture> LoadPpm(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  Picture picture;
  int maximum = 0;
  if (!(file >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255) {
    return std::nullopt;
  }
  file.get();
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (Rgb& pixel : picture.pixels) {
    unsigned char bytes[3];
    if (!file.read(reinterpret_cast<char*>(bytes), 3)) return std::nullopt;
    pixel = Rgb{bytes[0]} << 16 | Rgb{bytes[1]} << 8 | bytes[2];
  }
  return picture;
}

// Along one axis: device pixel d lies wholly inside canvas pixel i of a
// field `length` device pixels long.
bool WhollyInside(int d, int i, int length, int canvas_length) {
  return static_cast<long>(d) * canvas_length >= static_cast<long>(i) * length &&
         static_cast<long>(d + 1) * canvas_length <= static_cast<long>(i + 1) * length;
}

// The canvas shown filling the field at (left, top) against the canvas as
// shown pixel for pixel: the device pixels wholly inside a canvas pixel
// unlike it, how many such pixels were compared, the pixels lit around the field.
std::array<long, 3> SharpFaults(const WindowImage& image, const Region& field, const Picture& canvas,
                                const Region& skip) {
  std::array<long, 3> faults{};
  for (int y = 0; y < image.DeviceHeight(); ++y) {
    for (int x = 0; x < image.DeviceWidth(); ++x) {
      const Rgb rgb = image.DeviceAt(x, y);
      const int fx = x - field.x;
      const int fy = y - field.y;
      if (fx < 0 || fy < 0 || fx >= field.width || fy >= field.height) {
        faults[2] += rgb != 0 ? 1 : 0;
        continue;
      }
      const int cx = static_cast<int>(static_cast<long>(fx) * kCanvasWidth / field.width);
      const int cy = static_cast<int>(static_cast<long>(fy) * kCanvasHeight / field.height);
      const bool skipped = cx >= skip.x && cx < skip.x + skip.width && cy >= skip.y && cy < skip.y + skip.height;
      if (skipped || !WhollyInside(fx, cx, field.width, kCanvasWidth) ||
          !WhollyInside(fy, cy, field.height, kCanvasHeight)) {
        continue;
      }
      ++faults[1];
      faults[0] += rgb != canvas.pixels[static_cast<std::size_t>(cy) * canvas.width + cx] ? 1 : 0;
    }
  }
  return faults;
}

bool SavePpm(const WindowImage& image, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", image.DeviceWidth(), image.DeviceHeight());
  for (int y = 0; y < image.DeviceHeight(); ++y) {
    for (int x = 0; x < image.DeviceWidth(); ++x) {
      const Rgb rgb = image.DeviceAt(x, y);
      const unsigned char bytes[3] = {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                      static_cast<unsigned char>(rgb)};
      std::fwrite(bytes, 1, 3, file);
    }
  }
  return std::fclose(file) == 0;
}

// A window that is gone or unmapped makes XGetImage fail; report that
// instead of letting Xlib end the tool.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*event*/) { return 0; }

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s <window> count <x> <y> <w> <h> <rrggbb> | nonblack <x> <y> <w> <h> |"
               " digest <x> <y> <w> <h> | ship | shot | save <file.ppm> | blocks <x> <y> <k> |"
               " sharp <x> <y> <w> <h> <canvas.ppm> <skip x> <y> <w> <h>\n"
               "  (a command after \"at <x> <y> <k>\" reads the canvas shown there k times enlarged)\n",
               program);
  return 2;
}

Region RegionFrom(char* argv[]) {
  return {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
}

int Run(WindowImage& image, std::string_view command, int argc, char* argv[]) {
  if (command == "at" && argc >= 4 && std::atoi(argv[2]) > 0) {
    image.ViewCanvasAt(std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]));
    return Run(image, argv[3], argc - 4, argv + 4);
  }
  if (command == "blocks" && argc == 3 && std::atoi(argv[2]) > 0) {
    const auto [unlike, lit] = BlockFaults(image, std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]));
    std::printf("%ld %ld\n", unlike, lit);
    return 0;
  }
  if (command == "sharp" && argc == 9) {
    const std::optional<Picture> canvas = LoadPpm(argv[4]);
    if (!canvas || canvas->width < kCanvasWidth || canvas->height < kCanvasHeight) {
      std::fprintf(stderr, "cannot read the canvas picture %s\n", argv[4]);
      return 1;
    }
    const std::array<long, 3> faults = SharpFaults(image, RegionFrom(argv), *canvas, RegionFrom(argv + 5));
    std::printf("%ld %ld %ld\n", faults[0], faults[1], faults[2]);
    return 0;
  }
  if (command == "count" && argc == 5) {
    const Rgb wanted = static_cast<Rgb>(std::strtoul(argv[4], nullptr, 16));
    long count = 0;
    ForEachPixel(image, RegionFrom(argv), [&](Rgb rgb) { count += rgb == wanted ? 1 : 0; });
    std::printf("%ld\n", count);
    return 0;
  }
  if (command == "nonblack" && argc == 4) {
    long count = 0;
    ForEachPixel(image, RegionFrom(argv), [&](Rgb rgb) { count += rgb != 0 ? 1 : 0; });
    std::printf("%ld\n", count);
    return 0;
  }
  if (command == "digest" && argc == 4) {
    // FNV-1a over the colours.
    std::uint64_t hash = 14695981039346656037ULL;
    ForEachPixel(image, RegionFrom(argv), [&](Rgb rgb) {
      hash ^= rgb;
      hash *= 1099511628211ULL;
    });
    std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    return 0;
  }
  if ((command == "ship" || command == "shot") && argc == 0) {
    const auto found = command == "ship" ? FindShip(image) : FindShot(image);
    if (found) {
      std::printf("%d %d\n", found->first, found->second);
    } else {
      std::printf("none\n");
    }
    return 0;
  }
  if (command == "save" && argc == 1) return SavePpm(image, argv[0]) ? 0 : 1;
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) return Usage(argv[0]);
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  int status = 1;
  {
    WindowImage image(display, window);
    if (image.Valid()) {
      status = Run(image, argv[2], argc - 3, argv + 3);
      if (status < 0) status = Usage(argv[0]);
    } else {
      std::fprintf(stderr, "cannot read window %s\n", argv[1]);
    }
  }
  XCloseDisplay(display);
  return status;
}
