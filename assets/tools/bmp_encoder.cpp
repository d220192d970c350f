/*
 * Writes a Picture as an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte info header,
 * then the pixel rows. Rows are emitted from the picture's bottom row upward, each as blue, green,
 * red triples padded with zero bytes to a multiple of 4.
 */
#include "assets/tools/bmp_encoder.h"

#include "files/byte_writer.h"

namespace tarvolix::art {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  // Rounds the row's 3 bytes per pixel up to a multiple of 4: a 43-pixel row is 129 bytes and
  // becomes (129 + 3) / 4 * 4 = 132, leaving 3 padding bytes.
  const auto row_bytes = static_cast<std::uint32_t>((picture.width * 3 + 3) / 4 * 4);
  const std::uint32_t image_size = row_bytes * static_cast<std::uint32_t>(picture.height);
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize;

  ByteWriter out;
  out.Reserve(pixel_offset + image_size);
  out.Text("BM");
  // The whole file size: both headers plus the padded rows.
  out.U32(pixel_offset + image_size);
  out.U32(0);  // reserved
  out.U32(pixel_offset);

  out.U32(kInfoHeaderSize);
  out.I32(picture.width);
  out.I32(picture.height);  // positive: bottom-up
  out.U16(1);               // planes
  out.U16(kBitsPerPixel);
  out.U32(0);  // no compression
  out.U32(image_size);
  out.I32(kPixelsPerMetre);
  out.I32(kPixelsPerMetre);
  out.U32(0);  // colours used: all
  out.U32(0);  // important colours: all

  // A positive height in the header means bottom-up, so the last picture row is written first.
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& pixel = picture.At(x, y);
      out.U8(pixel.blue);
      out.U8(pixel.green);
      out.U8(pixel.red);
    }
    for (auto pad = static_cast<std::uint32_t>(picture.width * 3); pad < row_bytes; ++pad) out.U8(0);
  }
  return out.Take();
}

}  // namespace tarvolix::art
