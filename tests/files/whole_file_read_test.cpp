/*
 * Tests ReadWholeFile with files in a real temporary folder. It covers sizes at and around the
 * byte limit, paths that are missing, a folder, a named pipe, and a store whose read fails part
 * way. It checks the bytes returned, the flags for a longer file and for something that is not a
 * regular file, the error, and the mode read with the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "files/posix_file_store.h"
#include "files/whole_file_read.h"
#include "tests/files/failing_file_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

namespace tarvolix {

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_support::FailingFileStore;
using testing_support::StoreStep;

class WholeFileReadTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const char* name, const Bytes& bytes) {
    const auto path = folder_ / name;
    testing_support::WriteFileBytes(path, bytes);
    return path;
  }

  // The bytes are 0, 7, 14 and onward, wrapping at 256, so a shifted or cut copy differs from the
  // expected prefix.
  static Bytes Counting(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
  }

  testing_support::TemporaryFolder temporary_folder_;
  // This refers into temporary_folder_ and is declared after it, so the folder exists when the
  // reference is bound.
  const std::filesystem::path& folder_ = temporary_folder_.Path();
  PosixFileStore store_;
};

}  // namespace

// Up to the most asked for the file is read whole; one byte more and only the
// most asked for is given, marked as longer.
TEST_F(WholeFileReadTest, AFileIsReadWholeUpToTheMostAskedForAndALongerOneSaysSo) {
  const struct {
    std::size_t size;
    std::size_t max_bytes;
    bool longer;
  } cases[] = {
      {0, 40, false},           {39, 40, false},
      {40, 40, false},          {41, 40, true},
      {100'000, 40, true},      {200'000, 200'000, false},
      {200'001, 200'000, true}, {200'001, std::numeric_limits<std::size_t>::max(), false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.size) + " bytes, at most " + std::to_string(entry.max_bytes));
    const Bytes contents = Counting(entry.size);
    const auto path = Write("file", contents);
    // The mode is set explicitly so the expected 0640 does not depend on the process umask.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    const WholeFileRead read = ReadWholeFile(store_, path, entry.max_bytes);
    EXPECT_FALSE(read.error) << read.error.message();
    EXPECT_FALSE(read.not_a_file);
    EXPECT_EQ(read.longer, entry.longer);
    // For example, 100'000 bytes with a limit of 40 gives the first 40.
    const std::size_t expected = std::min(entry.size, entry.max_bytes);
    EXPECT_EQ(read.bytes, Bytes(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(expected)));
    EXPECT_EQ(read.mode, 0640U);
  }
}

TEST_F(WholeFileReadTest, WhatIsNoRegularFileOrIsMissingIsRefusedWithItsReason) {
  const auto pipe = folder_ / "pipe";
  // A FIFO exists on disk but is not a regular file, so it is made here for the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    bool not_a_file;
    std::errc error;
  } cases[] = {
      {folder_ / "missing", false, std::errc::no_such_file_or_directory},
      {folder_, true, std::errc::is_a_directory},
      {pipe, true, std::errc::invalid_argument},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.path.string());
    const WholeFileRead read = ReadWholeFile(store_, entry.path, 40);
    EXPECT_EQ(read.not_a_file, entry.not_a_file);
    EXPECT_EQ(read.error, entry.error);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_FALSE(read.longer);
  }
}

// What the store got before a failing read is kept, and never more than the most asked for.
TEST_F(WholeFileReadTest, AReadThatFailsKeepsTheBytesGotBeforeItsError) {
  const Bytes contents = Counting(100);
  const auto path = Write("file", contents);
  for (const std::size_t got : {std::size_t{0}, std::size_t{13}, std::size_t{40}, std::size_t{41}}) {
    SCOPED_TRACE(got);
    // A fresh store each pass starts the failure settings clean. The real read succeeds, and the
    // wrapper then cuts it to got bytes and adds the error.
    FailingFileStore store(StoreStep::kRead, std::errc::io_error);
    store.SetBytesBeforeReadError(got);
    const WholeFileRead read = ReadWholeFile(store, path, 40);
    EXPECT_EQ(read.error, std::errc::io_error);
    EXPECT_FALSE(read.not_a_file);
    // Getting 41 bytes from the store still gives 40, because the limit also applies to what a
    // failed read kept.
    const std::size_t kept = std::min<std::size_t>(got, 40);
    EXPECT_EQ(read.bytes, Bytes(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(kept)));
  }
}

}  // namespace tarvolix
