#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvolix {

// Appends little-endian numbers to a growing byte vector.
class ByteWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) { Little(value); }
  void I16(std::int16_t value) { Little(value); }
  void U32(std::uint32_t value) { Little(value); }
  void I32(std::int32_t value) { Little(value); }
  void U64(std::uint64_t value) { Little(value); }
  void I64(std::int64_t value) { Little(value); }
  // A float as the 32 bits of its IEEE 754 form.
  void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

  void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void Bytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  // An unsigned LEB128 number: seven bits a byte, the lowest first, the top
  // bit set on every byte but the last.
  void Leb128(std::uint32_t value) {
    do {
      const auto low = static_cast<std::uint8_t>(value & 0x7FU);
      value >>= 7;
      U8(value != 0 ? static_cast<std::uint8_t>(low | 0x80U) : low);
    } while (value != 0);
  }

  void Reserve(std::size_t count) { bytes_.reserve(count); }
  // The bytes written so far.
  std::span<const std::uint8_t> Written() const { return bytes_; }
  // Hands the bytes over; the writer is empty after.
  std::vector<std::uint8_t> Take() { return std::exchange(bytes_, {}); }

 private:
  template <typename T>
  void Little(T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(bits & 0xFFU));
      bits = static_cast<decltype(bits)>(bits >> 8);
    }
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace tarvolix
