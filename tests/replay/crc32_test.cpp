/*
 * Checks Crc32 against the standard CRC-32 check values: zero for no bytes, then the known results
 * for the digits 1 to 9 and a pangram.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "replay/crc32.h"

namespace tarvolix {

TEST(Crc32Test, GivesTheCheckValuesOfZlibsCrc) {
  const auto crc_of = [](std::string_view text) {
    return Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  EXPECT_EQ(crc_of(""), 0x00000000U);
  EXPECT_EQ(crc_of("123456789"), 0xCBF43926U);
  EXPECT_EQ(crc_of("The quick brown fox jumps over the lazy dog"), 0x414FA339U);
}

}  // namespace tarvolix
