#pragma once

#include <cstdint>
#include <span>

namespace tarvolix {

// The CRC-32 of zlib, PNG and Ethernet (reflected polynomial 0xEDB88320,
// starting from and finished with all bits set): "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace tarvolix
