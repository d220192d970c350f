#include "bmp_encoder.h"

namespace tarvolix::art {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFU));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFFU);
  PutU16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const auto row_bytes = static_cast<std::uint32_t>((picture.width * 3 + 3) / 4 * 4);
  const std::uint32_t image_size = row_bytes * static_cast<std::uint32_t>(picture.height);
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize;

  std::vector<std::uint8_t> out;
  out.reserve(pixel_offset + image_size);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, pixel_offset + image_size);
  PutU32(out, 0);  // reserved
  PutU32(out, pixel_offset);

  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(picture.width));
  PutU32(out, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up
  PutU16(out, 1);                                           // planes
  PutU16(out, kBitsPerPixel);
  PutU32(out, 0);  // no compression
  PutU32(out, image_size);
  PutU32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
  PutU32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
  PutU32(out, 0);  // colours used: all
  PutU32(out, 0);  // important colours: all

  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& pixel = picture.At(x, y);
      out.push_back(pixel.blue);
      out.push_back(pixel.green);
      out.push_back(pixel.red);
    }
    for (auto pad = static_cast<std::uint32_t>(picture.width * 3); pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace tarvolix::art
