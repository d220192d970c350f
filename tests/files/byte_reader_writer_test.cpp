/*
 * Tests the byte writer and reader as a pair. Each fixed-width integer and float is written,
 * checked against its exact lowest-byte-first bytes and read back. LEB128 is checked for its byte
 * counts and the inputs it refuses. A reader that runs short must give zero or nothing, take no
 * bytes, and stay failed for every later read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace tarvolix {

namespace {

using Bytes = std::vector<std::uint8_t>;

// One case pairs a value with the exact bytes it must be written as.
template <typename T>
struct Width {
  T value;
  Bytes bytes;  // as the files hold it, lowest byte first
};

// Writes each value with the writer's call, checks its bytes, and reads them back with the reader's call.
template <typename T, typename Write, typename Read>
void ExpectRoundTrips(const std::vector<Width<T>>& cases, Write write, Read read) {
  for (const Width<T>& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.value));
    ByteWriter out;
    (out.*write)(entry.value);
    const Bytes written = out.Take();
    EXPECT_EQ(written, entry.bytes);
    ByteReader in(written);
    EXPECT_EQ((in.*read)(), entry.value);
    EXPECT_TRUE(in.Ok());
    // Nothing left over proves the read took exactly the bytes the write produced.
    EXPECT_EQ(in.Left(), 0U);
  }
}

}  // namespace

TEST(ByteReaderWriterTest, EveryWidthRoundTripsAtItsLimitsLowestByteFirst) {
  ExpectRoundTrips<std::uint8_t>({{0, {0x00}}, {0x7F, {0x7F}}, {0xFF, {0xFF}}}, &ByteWriter::U8, &ByteReader::U8);
  ExpectRoundTrips<std::uint16_t>({{0, {0x00, 0x00}}, {0x1234, {0x34, 0x12}}, {0xFFFF, {0xFF, 0xFF}}}, &ByteWriter::U16,
                                  &ByteReader::U16);
  // Signed values use two's complement, so -1 is all 0xFF and the minimum sets only the top bit of
  // its last byte.
  ExpectRoundTrips<std::int16_t>({{-32768, {0x00, 0x80}}, {-1, {0xFF, 0xFF}}, {0, {0x00, 0x00}}, {32767, {0xFF, 0x7F}}},
                                 &ByteWriter::I16, &ByteReader::I16);
  ExpectRoundTrips<std::uint32_t>(
      {{0, {0, 0, 0, 0}}, {0x12345678, {0x78, 0x56, 0x34, 0x12}}, {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}}},
      &ByteWriter::U32, &ByteReader::U32);
  ExpectRoundTrips<std::int32_t>({{std::numeric_limits<std::int32_t>::min(), {0x00, 0x00, 0x00, 0x80}},
                                  {-20, {0xEC, 0xFF, 0xFF, 0xFF}},
                                  {1000, {0xE8, 0x03, 0x00, 0x00}},
                                  {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0x7F}}},
                                 &ByteWriter::I32, &ByteReader::I32);
  ExpectRoundTrips<std::uint64_t>({{0, Bytes(8, 0x00)},
                                   {0x0123456789ABCDEF, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}},
                                   {std::numeric_limits<std::uint64_t>::max(), Bytes(8, 0xFF)}},
                                  &ByteWriter::U64, &ByteReader::U64);
  // 1'790'000'000 is 0x6AB13B80, listed here from its lowest byte up.
  ExpectRoundTrips<std::int64_t>(
      {{std::numeric_limits<std::int64_t>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80}},
       {-1, Bytes(8, 0xFF)},
       {1'790'000'000, {0x80, 0x3B, 0xB1, 0x6A, 0, 0, 0, 0}},
       {std::numeric_limits<std::int64_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}},
      &ByteWriter::I64, &ByteReader::I64);
}

TEST(ByteReaderWriterTest, AFloatTravelsAsTheBitsOfItsIeeeForm) {
  // 49.5 is 1.546875 times 2^5, so its bits are 0x42460000, stored from the lowest byte up; -0.0
  // differs from 0.0 only in the sign bit.
  ExpectRoundTrips<float>({{0.0F, {0, 0, 0, 0}},
                           {-0.0F, {0, 0, 0, 0x80}},
                           {49.5F, {0x00, 0x00, 0x46, 0x42}},
                           {std::numeric_limits<float>::infinity(), {0x00, 0x00, 0x80, 0x7F}}},
                          &ByteWriter::F32, &ByteReader::F32);
  // NaN is checked on its own because it never compares equal, so ExpectRoundTrips cannot check
  // it. Only that a NaN comes back is tested, not its exact bits.
  ByteWriter out;
  out.F32(std::numeric_limits<float>::quiet_NaN());
  const Bytes written = out.Take();
  ByteReader in(written);
  EXPECT_TRUE(std::isnan(in.F32()));
}

TEST(ByteReaderWriterTest, Leb128TakesOneByteForEachSevenBitsUpTo32Bits) {
  // Each byte carries seven value bits, lowest group first, with the top bit set on every byte but
  // the last. So 128 becomes 0x80, meaning low bits 0 and more to follow, then 0x01.
  const struct {
    std::uint32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.value);
    ByteWriter out;
    out.Leb128(entry.value);
    const Bytes written = out.Take();
    EXPECT_EQ(written, entry.bytes);
    ByteReader in(written);
    EXPECT_EQ(in.Leb128(), entry.value);
    EXPECT_TRUE(in.Ok());
  }
}

TEST(ByteReaderWriterTest, ANumberBeyond32BitsOrWithoutItsLastByteIsNone) {
  // 0x10 in the fifth byte would set bit 36, beyond 32 bits. The value is refused, but every byte
  // was present, so the reader itself stays ok.
  const Bytes too_large{0xFF, 0xFF, 0xFF, 0xFF, 0x10};
  ByteReader large(too_large);
  EXPECT_EQ(large.Leb128(), std::nullopt);
  EXPECT_TRUE(large.Ok());

  // Six bytes is more than the five-byte longest form, so this is refused even though a final byte
  // ends it.
  const Bytes six_bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00};
  ByteReader endless(six_bytes);
  EXPECT_EQ(endless.Leb128(), std::nullopt);

  // The continuation bits promise a third byte that is not there, so the reader is also marked
  // failed.
  const Bytes cut{0x80, 0x80};
  ByteReader short_one(cut);
  EXPECT_EQ(short_one.Leb128(), std::nullopt);
  EXPECT_FALSE(short_one.Ok());
}

// A read that would pass the end gives 0 and takes nothing; every read after it fails too,
// even one that would fit.
TEST(ByteReaderWriterTest, AReadPastTheEndIsRefusedAndSoIsEveryReadAfterIt) {
  const Bytes three{0x01, 0x02, 0x03};
  ByteReader in(three);
  // 0x01 then 0x02, lowest byte first, gives 0x0201.
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_TRUE(in.Ok());
  // Only one byte remains, so the four-byte read gives 0, marks the reader failed, and leaves that
  // byte unread.
  EXPECT_EQ(in.U32(), 0U);
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(in.Left(), 1U);
  // A one-byte read would fit, but it still fails because the reader has already failed.
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());

  const struct {
    const char* what;
    std::size_t width;
    bool (*read)(ByteReader&);  // true when the read gave 0, nothing or no text
  } reads[] = {
      {"U8", 1, [](ByteReader& r) { return r.U8() == 0; }},
      {"U16", 2, [](ByteReader& r) { return r.U16() == 0; }},
      {"I16", 2, [](ByteReader& r) { return r.I16() == 0; }},
      {"U32", 4, [](ByteReader& r) { return r.U32() == 0; }},
      {"I32", 4, [](ByteReader& r) { return r.I32() == 0; }},
      {"U64", 8, [](ByteReader& r) { return r.U64() == 0; }},
      {"I64", 8, [](ByteReader& r) { return r.I64() == 0; }},
      {"F32", 4, [](ByteReader& r) { return r.F32() == 0; }},
      {"Text", 4, [](ByteReader& r) { return r.Text(4).empty(); }},
      {"Leb128", 1, [](ByteReader& r) { return !r.Leb128(); }},
  };
  // One byte short of each, all 0xFF: a read that took them could not give 0.
  for (const auto& entry : reads) {
    SCOPED_TRACE(entry.what);
    // Each input is one byte short of its read; for Leb128 that means no bytes at all.
    const Bytes short_bytes(entry.width - 1, 0xFF);
    ByteReader reader(short_bytes);
    EXPECT_TRUE(entry.read(reader));
    EXPECT_FALSE(reader.Ok());
    // Every byte is still there: a refused read consumes nothing.
    EXPECT_EQ(reader.Left(), short_bytes.size());
  }
}

TEST(ByteReaderWriterTest, TextAndSkippedBytesMoveOnByTheirLength) {
  ByteWriter out;
  out.Text("BM");
  out.Bytes(Bytes{0xAA, 0xBB, 0xCC});
  out.U16(24);
  // Written shows the bytes so far without removing them; Take hands them over and leaves the
  // writer empty, as the second Take shows.
  EXPECT_EQ(out.Written().size(), 7U);
  const Bytes written = out.Take();
  EXPECT_EQ(written, (Bytes{'B', 'M', 0xAA, 0xBB, 0xCC, 24, 0}));
  EXPECT_TRUE(out.Take().empty());

  ByteReader in(written);
  EXPECT_EQ(in.Text(2), "BM");
  // Skip moves past bytes without reading them.
  in.Skip(3);
  EXPECT_EQ(in.U16(), 24);
  EXPECT_TRUE(in.Ok());
  // Skipping past the end fails the reader just as a short read does.
  in.Skip(1);
  EXPECT_FALSE(in.Ok());
}

}  // namespace tarvolix
