/*
 * Builds a PNG file in memory without a compression library: the pixels become RGBA rows, each
 * starting with a filter byte, the rows are wrapped in a zlib stream of stored deflate blocks, and
 * the signature is followed by IHDR, IDAT and IEND chunks, each closed by its CRC-32. Pixels equal
 * to the given transparent colour get alpha 0, every other pixel alpha 255.
 */
#include "png_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tarvolix::art {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kNoFilter = 0;
constexpr std::uint8_t kOpaque = 0xFF;
// zlib header: deflate with a 32 KiB window, no dictionary, the check bits making it a multiple of 31.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
// A stored block's length field is 16 bits, so one block carries at most 65535 bytes.
constexpr std::size_t kMaxStoredBlock = 0xFFFF;
constexpr std::uint32_t kAdlerModulus = 65521;
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320;

// Deflate lengths are little-endian, unlike the big-endian fields of PNG and the zlib checksum.
void PutU16Le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFU));
}

void PutU32Be(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    // The reflected CRC-32: each of the 8 bits shifts right and XORs the polynomial in when the
    // dropped bit was 1.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1U) != 0 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Built at compile time, as MakeCrcTable is constexpr.
constexpr auto kCrcTable = MakeCrcTable();

// The CRC-32 of the PNG chunks (the one of zlib and gzip).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const std::uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : bytes) {
    // Both sums are reduced each byte, so neither exceeds the modulus and the packed result fits
    // in 32 bits.
    a = (a + byte) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return (b << 16) | a;
}

// Each row: a filter byte (none), then red, green, blue, alpha per pixel.
std::vector<std::uint8_t> RawRows(const Picture& picture, Rgb transparent) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(picture.height) * (1 + 4 * static_cast<std::size_t>(picture.width)));
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(kNoFilter);
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& pixel = picture.At(x, y);
      if (pixel == transparent) {
        // Transparent pixels become all zeros, not the key colour at alpha 0.
        raw.insert(raw.end(), {0, 0, 0, 0});
      } else {
        raw.insert(raw.end(), {pixel.red, pixel.green, pixel.blue, kOpaque});
      }
    }
  }
  return raw;
}

// A zlib stream of stored deflate blocks: each a header byte (last block or
// not), its length and the length's complement, then the bytes as they are.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out(kZlibHeader.begin(), kZlibHeader.end());
  std::size_t done = 0;
  // A do-while, so empty input still yields one final block of length 0 and a valid stream.
  do {
    // Example: a 256 x 256 picture gives 256 * (1 + 4 * 256) = 262400 raw bytes, so four full
    // 65535-byte blocks and a last one of 260.
    const std::size_t length = std::min(kMaxStoredBlock, data.size() - done);
    const bool last = done + length == data.size();
    out.push_back(last ? 1 : 0);
    PutU16Le(out, static_cast<std::uint32_t>(length));
    // The field after the length is its ones' complement, as stored blocks require: 260 is
    // followed by 65275.
    PutU16Le(out, static_cast<std::uint32_t>(~length & 0xFFFFU));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(done),
               data.begin() + static_cast<std::ptrdiff_t>(done + length));
    done += length;
  } while (done < data.size());
  // The Adler-32 is over the uncompressed data, written big-endian after the last block.
  PutU32Be(out, Adler32(data));
  return out;
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  PutU32Be(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the chunk type and data but not the length written before them.
  const std::size_t checked_from = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutU32Be(out, Crc32(std::span(out).subspan(checked_from)));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture, Rgb transparent) {
  std::vector<std::uint8_t> header;
  PutU32Be(header, static_cast<std::uint32_t>(picture.width));
  PutU32Be(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});  // deflate, adaptive filters, no interlace

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", ZlibStored(RawRows(picture, transparent)));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace tarvolix::art
