#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/score_file.h"
#include "tests/files/failing_file_store.h"
#include "tests/scores/score_test_support.h"

// Saves where the player's rights are limited: a ranking file the player may
// not write, and a shared ranking in a folder the player cannot write. Write
// access is denied through the store, so the tests hold when run as root.
namespace tarvolix {
namespace {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FailingFileStore;
using testing_support::FileBytes;
using testing_support::kFresh;
using testing_support::kPlayed;
using testing_support::kTableBytes;
using testing_support::RandomBytes;
using testing_support::StoreStep;
using testing_support::TableBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

ino_t Inode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

std::string SaveFailure(const std::filesystem::path& path, const std::string& reason) {
  return "The score ranking could not be saved to \"" + path.string() + "\": " + reason +
         ". The game goes on with the ranking in memory.";
}

class ScoreFileRightsTest : public testing::Test {
 protected:
  TemporaryFolder folder_;
  std::filesystem::path path_ = ScoreFilePathIn(folder_.Path());
};

// The folder would let a new file take its place, which would undo what the
// file's owner meant by taking the write permission away.
TEST_F(ScoreFileRightsTest, ReadOnlyRankingIsReportedAndLeftAlone) {
  const struct {
    std::errc denied;
    std::string reason;
  } cases[] = {
      {std::errc::permission_denied, "The file is read-only"},
      {std::errc::read_only_file_system, std::make_error_code(std::errc::read_only_file_system).message()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Bytes before = Concat(TableBytes(kFresh), RandomBytes(20, 4));
    WriteFileBytes(path_, before);
    const ino_t inode = Inode(path_);
    FailingFileStore store;
    store.DenyWriteAccess(path_, c.denied);
    ScoreFile file(path_, store);

    const auto error = file.Save(kPlayed);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, SaveFailure(path_, c.reason));
    EXPECT_EQ(FileBytes(path_), before);
    EXPECT_EQ(Inode(path_), inode);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
  }
}

TEST_F(ScoreFileRightsTest, SharedRankingInAFolderThePlayerCannotWriteIsRewrittenInPlace) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{13}, kTableBytes, kTableBytes + 300}) {
    SCOPED_TRACE(length);
    const Bytes before = RandomBytes(length, 11);
    WriteFileBytes(path_, before);
    const ino_t inode = Inode(path_);
    FailingFileStore store;
    store.DenyWriteAccess(folder_.Path());
    ScoreFile file(path_, store);

    ASSERT_FALSE(file.Save(kPlayed));
    const Bytes tail(before.begin() + static_cast<std::ptrdiff_t>(std::min(length, kTableBytes)), before.end());
    EXPECT_EQ(FileBytes(path_), Concat(TableBytes(kPlayed), tail));
    EXPECT_EQ(Inode(path_), inode) << "the file was replaced, not written over";
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
    EXPECT_EQ(file.Load().table, kPlayed);
  }
}

TEST_F(ScoreFileRightsTest, FailedRewriteInPlaceIsReported) {
  WriteFileBytes(path_, TableBytes(kFresh));
  FailingFileStore store(StoreStep::kWriteInPlace, std::errc::no_space_on_device);
  store.DenyWriteAccess(folder_.Path());
  ScoreFile file(path_, store);

  const auto error = file.Save(kPlayed);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, SaveFailure(path_, std::make_error_code(std::errc::no_space_on_device).message()));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// Only a file that is there is written over: one that has gone is made again
// where the folder allows, and reported where it does not.
TEST_F(ScoreFileRightsTest, MissingRankingInAFolderThePlayerCannotWriteIsReported) {
  FailingFileStore store(StoreStep::kCreateTemporary, std::errc::permission_denied);
  store.DenyWriteAccess(folder_.Path());
  ScoreFile file(path_, store);

  const auto error = file.Save(kPlayed);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, SaveFailure(path_, std::make_error_code(std::errc::permission_denied).message()));
  EXPECT_TRUE(folder_.Names().empty());
}

}  // namespace
}  // namespace tarvolix
