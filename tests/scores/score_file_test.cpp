/*
 * Runs ScoreFile against the real PosixFileStore in a fresh temporary folder. The tests cover the
 * file's path, the creation of a missing file with defaults, the decoding of ten signed
 * little-endian 32-bit entries, and files of any length. They also cover a folder or a symbolic
 * link in the file's place, saves that keep every byte past the table and the file's permission
 * bits, and leftover temporary files. Each test checks the bytes on disk and, where it matters,
 * the folder listing, so stray files are caught.
 */
#include "scores/score_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/posix_file_store.h"
#include "tests/scores/score_test_support.h"

namespace tarvolix {
namespace {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FileBytes;
using testing_support::kFresh;
using testing_support::kPlayed;
using testing_support::kTableBytes;
using testing_support::RandomBytes;
using testing_support::TableBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

// 1,048,576 bytes, used both as a tail length and as a file length.
constexpr std::size_t kOneMiB = 1 << 20;

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type,
// so a regular file reads as 0644 rather than 0100644.
unsigned PermissionBits(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The ScoreFile is declared last, so it is built after the path and store it uses.
class ScoreFileTest : public testing::Test {
 protected:
  TemporaryFolder folder_;
  PosixFileStore store_;
  std::filesystem::path path_ = ScoreFilePathIn(folder_.Path());
  ScoreFile file_{path_, store_};
};

TEST_F(ScoreFileTest, PathIsHighRcdInTheFolder) { EXPECT_EQ(path_, folder_.Path() / "High.rcd"); }

// A missing file is written with the defaults and then loaded back like any other file.
TEST_F(ScoreFileTest, MissingFileIsCreatedWithTenDefaultsAndReadBack) {
  const RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  EXPECT_FALSE(load.error);
  // Little-endian 1000: 0xE8 + 0x03 × 256 = 232 + 768 = 1000; ten copies give the 40-byte table.
  const Bytes expected = {0xE8, 0x03, 0x00, 0x00};
  Bytes ten_times;
  for (int i = 0; i < kHiScoreCount; ++i) ten_times = Concat(ten_times, expected);
  EXPECT_EQ(FileBytes(path_), ten_times);
  EXPECT_EQ(PermissionBits(path_), 0644u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// No folder for the file at all (an installed copy with no folder of the
// player's own): the defaults in memory, and both loading and saving say why.
// Nothing is made, not even in the working folder.
TEST_F(ScoreFileTest, NoPlaceForTheFileKeepsTheRankingInMemoryAndMakesNothing) {
  // Running inside the test folder means a file made from a relative or empty path would show up
  // in folder_.Names().
  const auto working_folder = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  // An empty folder gives ScoreFilePathIn no place for the file.
  ScoreFile nowhere(ScoreFilePathIn({}), store_);
  const RankingLoad load = nowhere.Load();
  const auto saved = nowhere.Save(kPlayed);
  // The working folder is restored before any ASSERT, because a failed ASSERT returns early and
  // would leave the process in the temporary folder.
  std::filesystem::current_path(working_folder);

  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  ASSERT_TRUE(load.error);
  EXPECT_NE(load.error->find("in memory"), std::string::npos) << *load.error;
  ASSERT_TRUE(saved);
  // Save reports the same message that Load gave.
  EXPECT_EQ(*saved, *load.error);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(ScoreFileTest, ReadsSignedLittleEndianEntriesAsTheyStandWithoutSorting) {
  // Each entry is read as it stands, and the order of the entries is kept.
  WriteFileBytes(path_, {0x05, 0x00, 0x00, 0x00,    // 5, smaller than the next: no sorting
                         0xE8, 0x03, 0x00, 0x00,    // 1000
                         0xFF, 0xFF, 0xFF, 0xFF,    // -1
                         0x00, 0x00, 0x00, 0x80,    // lowest
                         0xFF, 0xFF, 0xFF, 0x7F,    // highest
                         0x01, 0x02, 0x03, 0x04,    // 0x04030201
                         0xD4, 0x30, 0x00, 0x00,    // 12500
                         0x00, 0x00, 0x00, 0x00,    // 0
                         0x18, 0xFC, 0xFF, 0xFF,    // -1000
                         0x00, 0x01, 0x00, 0x00});  // 256
  const RankingLoad load = file_.Load();
  // 0xFFFFFC18 is −1000 in two's complement, and 0x30D4 is 12500.
  const HiScoreTable expected{5,
                              1000,
                              -1,
                              std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max(),
                              0x04030201,
                              12500,
                              0,
                              -1000,
                              256};
  EXPECT_EQ(load.table, expected);
  EXPECT_TRUE(load.labels_ready);
  EXPECT_FALSE(load.error);
}

// Files of any length: the first 40 bytes are the table, a short file reads as
// if zeros followed it, and loading never changes the file.
class ScoreFileLengthTest : public testing::TestWithParam<std::size_t> {
 protected:
  TemporaryFolder folder_;
  PosixFileStore store_;
  std::filesystem::path path_ = ScoreFilePathIn(folder_.Path());
};

// The file is created before ScoreFile loads it, so the test checks reading and not creation.
TEST_P(ScoreFileLengthTest, ReadsTheFirstFortyBytesZeroFilled) {
  const std::size_t length = GetParam();
  // The seed changes with the length, so each case gets different contents.
  const Bytes contents = RandomBytes(length, static_cast<std::uint32_t>(length) + 1);
  WriteFileBytes(path_, contents);

  ScoreFile file(path_, store_);
  const RankingLoad load = file.Load();

  // The expected table is the first min(length, 40) bytes padded with zeros; for example 17 bytes
  // give 17 file bytes followed by 23 zeros.
  Bytes expected(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(std::min(length, kTableBytes)));
  expected.resize(kTableBytes, 0);
  EXPECT_EQ(TableBytes(load.table), expected);
  EXPECT_TRUE(load.labels_ready);
  EXPECT_FALSE(load.error);
  // A short file is not padded or rewritten by loading.
  EXPECT_EQ(FileBytes(path_), contents);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// The lengths sit on both sides of an entry boundary (3, 4) and of the table's end (39, 40, 41),
// plus large files.
INSTANTIATE_TEST_SUITE_P(Lengths, ScoreFileLengthTest,
                         testing::Values(0, 1, 3, 4, 6, 17, 36, 39, 40, 41, 1000, kOneMiB));

// A directory at the path makes both Load and Save fail; the directory and its contents are not
// touched.
TEST_F(ScoreFileTest, FolderInThePlaceOfTheFileIsReportedAndKept) {
  std::filesystem::create_directory(path_);
  WriteFileBytes(path_ / "inside", {1, 2, 3});

  const RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  ASSERT_TRUE(load.error);
  EXPECT_NE(load.error->find("\"" + path_.string() + "\""), std::string::npos) << *load.error;
  EXPECT_NE(load.error->find("could not be created: Is a directory."), std::string::npos) << *load.error;

  const auto save_error = file_.Save(kPlayed);
  ASSERT_TRUE(save_error);
  EXPECT_NE(save_error->find(path_.string()), std::string::npos) << *save_error;

  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_EQ(FileBytes(path_ / "inside"), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// A relative link target is resolved from the link's own folder, so the defaults are written to
// kept-elsewhere.rcd and the link stays.
TEST_F(ScoreFileTest, DanglingLinkCountsAsMissingAndItsTargetIsCreated) {
  std::filesystem::create_symlink("kept-elsewhere.rcd", path_);

  const RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  EXPECT_FALSE(load.error);
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(FileBytes(folder_.Path() / "kept-elsewhere.rcd"), TableBytes(kFresh));
}

// Creating through a link into a folder that does not exist fails with ENOENT, and the link is
// kept.
TEST_F(ScoreFileTest, DanglingLinkIntoAMissingFolderIsReportedAndKept) {
  std::filesystem::create_symlink(folder_.Path() / "no-such-folder" / "High.rcd", path_);

  const RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  ASSERT_TRUE(load.error);
  EXPECT_EQ(*load.error, "The score ranking file \"" + path_.string() +
                             "\" could not be created: No such file or directory. The game goes on with the "
                             "ranking in memory.");
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

TEST_F(ScoreFileTest, SaveThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  const auto target = folder_.Path() / "real.rcd";
  WriteFileBytes(target, TableBytes(kFresh));
  std::filesystem::create_symlink("real.rcd", path_);

  EXPECT_EQ(file_.Load().table, kFresh);
  EXPECT_FALSE(file_.Save(kPlayed));
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(FileBytes(target), TableBytes(kPlayed));
}

// Only the first 40 bytes change; the mebibyte after them is copied byte for byte.
TEST_F(ScoreFileTest, SaveRewritesTheTableAndKeepsAMebibyteTailByteForByte) {
  const Bytes tail = RandomBytes(kOneMiB, 99);
  WriteFileBytes(path_, Concat(TableBytes(kFresh), tail));

  EXPECT_FALSE(file_.Save(kPlayed));
  EXPECT_EQ(FileBytes(path_), Concat(TableBytes(kPlayed), tail));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// A missing file, an empty file and a ten-byte file all end as exactly the 40-byte table, so a
// short file grows to the table's length.
TEST_F(ScoreFileTest, SaveNeverShortensAndCreatesAFileThatHasGone) {
  const struct {
    const char* name;
    bool present;
    Bytes before;
  } cases[] = {{"gone", false, {}}, {"empty", true, {}}, {"ten bytes", true, RandomBytes(10, 7)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a missing file is not an error, so the first case also starts from nothing.
    std::filesystem::remove(path_);
    if (c.present) WriteFileBytes(path_, c.before);
    EXPECT_FALSE(file_.Save(kPlayed));
    EXPECT_EQ(FileBytes(path_), TableBytes(kPlayed));
  }
}

// A second ScoreFile with its own store reads the file from disk, so the saved table must be on
// disk and not only in memory.
TEST_F(ScoreFileTest, SavedTableIsWhatTheNextStartShows) {
  ASSERT_TRUE(file_.Load().labels_ready);
  ASSERT_FALSE(file_.Save(kPlayed));

  PosixFileStore other_store;
  ScoreFile next_start(path_, other_store);
  const RankingLoad load = next_start.Load();
  EXPECT_EQ(load.table, kPlayed);
  EXPECT_TRUE(load.labels_ready);
}

// A file that is replaced keeps its 0600 mode; a file created anew gets 0644.
TEST_F(ScoreFileTest, SaveKeepsThePermissionsOfTheFileItReplaces) {
  WriteFileBytes(path_, TableBytes(kFresh));
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_FALSE(file_.Save(kPlayed));
  EXPECT_EQ(PermissionBits(path_), 0600u);

  std::filesystem::remove(path_);
  ASSERT_FALSE(file_.Save(kPlayed));
  EXPECT_EQ(PermissionBits(path_), 0644u);
}

// The name has the form of a temporary file: a dot, the file name and a suffix. It must not be
// read as the ranking, and a save must leave it unchanged.
TEST_F(ScoreFileTest, LeftoverTemporaryFileFromACrashIsIgnored) {
  const auto leftover = folder_.Path() / ".High.rcd.Xy12Zq";
  const Bytes leftover_bytes = Concat(TableBytes(kPlayed), RandomBytes(5, 3));
  WriteFileBytes(leftover, leftover_bytes);

  // With no ranking file yet, the leftover is not taken for one.
  RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);

  const HiScoreTable saved{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  ASSERT_FALSE(file_.Save(saved));
  load = file_.Load();
  EXPECT_EQ(load.table, saved);
  EXPECT_EQ(FileBytes(path_), TableBytes(saved));
  EXPECT_EQ(FileBytes(leftover), leftover_bytes);
}

}  // namespace
}  // namespace tarvolix
