#include "play/bmp_reader.h"

#include <stdexcept>
#include <string>

#include "files/byte_reader.h"

namespace tarvolix {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// Between "BM" and where the pixels start: the file's size and four reserved bytes, neither of use.
constexpr std::size_t kFileSizeAndReservedBytes = 8;
constexpr std::uint32_t kInfoHeaderSize = 40;  // the oldest header with a 32-bit size; later ones extend it
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;
// Far beyond any picture of the game; keeps a corrupt header from asking for gigabytes.
constexpr std::int64_t kMaxSide = 16384;

[[noreturn]] void Reject(const std::string& reason) { throw std::runtime_error("Not a usable BMP picture: " + reason); }

}  // namespace

PixelImage DecodeBmp(std::span<const std::uint8_t> file) {
  if (file.size() < kHeadersSize) Reject("the file is shorter than its headers");
  ByteReader header(file.first(kHeadersSize));
  if (header.Text(2) != "BM") Reject("it does not start with \"BM\"");
  header.Skip(kFileSizeAndReservedBytes);
  const std::uint32_t pixel_offset = header.U32();
  const std::uint32_t info_size = header.U32();
  const std::int64_t width = header.I32();
  const std::int64_t signed_height = header.I32();
  const std::uint16_t planes = header.U16();
  const std::uint16_t bits_per_pixel = header.U16();
  const std::uint32_t compression = header.U32();
  if (info_size < kInfoHeaderSize) Reject("its header is of an old, unsupported kind");
  if (planes != 1) Reject("it has more than one plane");
  if (bits_per_pixel != kBitsPerPixel) Reject("it has " + std::to_string(bits_per_pixel) + " bits per pixel, not 24");
  if (compression != kUncompressed) Reject("it is compressed");
  const bool top_down = signed_height < 0;
  const std::int64_t height = top_down ? -signed_height : signed_height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) Reject("its size is out of range");
  if (pixel_offset < kFileHeaderSize + info_size) Reject("its pixels start inside its header");

  // Rows are padded to 4 bytes; the last row's padding may be missing without harm.
  const std::int64_t row_bytes = (width * 3 + 3) / 4 * 4;
  const std::int64_t needed = static_cast<std::int64_t>(pixel_offset) + row_bytes * (height - 1) + width * 3;
  if (needed > static_cast<std::int64_t>(file.size())) Reject("the file is truncated");

  PixelImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t stored_row = top_down ? y : height - 1 - y;
    const std::uint8_t* from = file.data() + pixel_offset + stored_row * row_bytes;
    std::uint32_t* to = image.pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x, from += 3) {
      to[x] = 0xFF000000U | (static_cast<std::uint32_t>(from[2]) << 16) | (static_cast<std::uint32_t>(from[1]) << 8) |
              from[0];
    }
  }
  return image;
}

}  // namespace tarvolix
