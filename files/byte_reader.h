#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace tarvolix {

// Reads little-endian numbers from the front of the bytes. A read past the
// end is refused: it gives 0 (or nothing), takes no byte, and so do all reads
// after it; Ok() then tells the reading failed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Left() const { return bytes_.size() - at_; }

  std::uint8_t U8() { return Little<std::uint8_t>(); }
  std::uint16_t U16() { return Little<std::uint16_t>(); }
  std::int16_t I16() { return Little<std::int16_t>(); }
  std::uint32_t U32() { return Little<std::uint32_t>(); }
  std::int32_t I32() { return Little<std::int32_t>(); }
  std::uint64_t U64() { return Little<std::uint64_t>(); }
  std::int64_t I64() { return Little<std::int64_t>(); }
  // A float stored as the 32 bits of its IEEE 754 form.
  float F32() { return std::bit_cast<float>(U32()); }

  // The next bytes as text, as they are.
  std::string_view Text(std::size_t length) {
    if (!Has(length)) return {};
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + at_);
    at_ += length;
    return {start, length};
  }

  // Passes over bytes not wanted.
  void Skip(std::size_t count) {
    if (Has(count)) at_ += count;
  }

  // An unsigned LEB128 number: seven bits a byte, the lowest first, the top
  // bit set on every byte but the last. None when it does not fit 32 bits or
  // runs past the end.
  std::optional<std::uint32_t> Leb128() {
    constexpr int kMaxBytes = 5;
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
      const std::uint8_t byte = U8();
      value |= static_cast<std::uint64_t>(byte & 0x7FU) << (7 * i);
      if ((byte & 0x80U) == 0) {
        if (!ok_ || value > 0xFFFFFFFFU) return std::nullopt;
        return static_cast<std::uint32_t>(value);
      }
    }
    return std::nullopt;
  }

 private:
  template <typename T>
  T Little() {
    if (!Has(sizeof(T))) return T{};
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits = static_cast<decltype(bits)>(bits | (static_cast<decltype(bits)>(bytes_[at_ + i]) << (8 * i)));
    }
    at_ += sizeof(T);
    return static_cast<T>(bits);
  }

  bool Has(std::size_t count) {
    if (ok_ && Left() >= count) return true;
    ok_ = false;
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace tarvolix
