#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "play/bmp_reader.h"

namespace tarvolix {
namespace {

constexpr std::size_t kPixelOffset = 54;
constexpr int kWidth = 3;  // 9 bytes of pixels, so every row carries 3 bytes of padding
constexpr int kHeight = 2;
constexpr std::size_t kRowBytes = 12;

void PutS32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// A 3 x 2 picture with six different colours, written out as a 24-bit BMP:
// the file and info headers, then the rows bottom-up, blue, green, red.
std::vector<std::uint8_t> SmallBmp() {
  constexpr std::size_t kFileSize = kPixelOffset + kHeight * kRowBytes;
  std::vector<std::uint8_t> bytes(kFileSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutS32(bytes, 2, kFileSize);
  PutS32(bytes, 10, kPixelOffset);
  PutS32(bytes, 14, 40);  // the info header's size
  PutS32(bytes, 18, kWidth);
  PutS32(bytes, 22, kHeight);
  bytes[26] = 1;   // planes
  bytes[28] = 24;  // bits per pixel
  PutS32(bytes, 34, kHeight * kRowBytes);
  const std::uint8_t bottom_row[] = {3, 2, 1, 252, 251, 250, 0, 0, 0};
  const std::uint8_t top_row[] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
  std::copy(std::begin(bottom_row), std::end(bottom_row), bytes.begin() + kPixelOffset);
  std::copy(std::begin(top_row), std::end(top_row), bytes.begin() + kPixelOffset + kRowBytes);
  return bytes;
}

void ExpectSmallPicture(const PixelImage& image) {
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const std::uint32_t expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFFAFBFC, 0xFF000000};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(image.pixels[i], expected[i]) << "pixel " << i;
}

TEST(DecodeBmp, ReadsBottomUpRowsWithPadding) { ExpectSmallPicture(DecodeBmp(SmallBmp())); }

TEST(DecodeBmp, ReadsTopDownRows) {
  std::vector<std::uint8_t> bytes = SmallBmp();
  PutS32(bytes, 22, -kHeight);
  std::swap_ranges(bytes.begin() + kPixelOffset, bytes.begin() + kPixelOffset + kRowBytes,
                   bytes.begin() + kPixelOffset + kRowBytes);
  ExpectSmallPicture(DecodeBmp(bytes));
}

// Any cut into the pixel data must be noticed before a byte past the end is read.
TEST(DecodeBmp, RejectsATruncatedFile) {
  const std::vector<std::uint8_t> bytes = SmallBmp();
  const std::size_t last_pixel_end = bytes.size() - (kRowBytes - kWidth * 3);
  for (std::size_t length = 0; length < last_pixel_end; ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(DecodeBmp(cut), std::runtime_error) << "cut to " << length << " bytes";
  }
}

TEST(DecodeBmp, RejectsHeadersItCannotRead) {
  const struct {
    const char* what;
    std::size_t at;  // little-endian header field overwritten with these bytes
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"not BM", 0, {'C'}},
      {"two planes", 26, {2}},
      {"32 bits per pixel", 28, {32}},
      {"compressed", 30, {1}},
      {"zero width", 18, {0, 0, 0, 0}},
      {"negative width", 18, {0xFD, 0xFF, 0xFF, 0xFF}},
      {"huge width", 18, {0, 0, 0, 0x40}},
      {"zero height", 22, {0, 0, 0, 0}},
      {"short info header", 14, {12, 0, 0, 0}},
      {"pixels inside the header", 10, {20, 0, 0, 0}},
      {"pixels far past the end", 10, {0, 0, 0, 0x40}},
  };
  for (const auto& bad : cases) {
    std::vector<std::uint8_t> file = SmallBmp();
    std::copy(bad.bytes.begin(), bad.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(bad.at));
    try {
      DecodeBmp(file);
      ADD_FAILURE() << bad.what << ": accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("BMP"), std::string::npos) << bad.what;
    }
  }
}

}  // namespace
}  // namespace tarvolix
