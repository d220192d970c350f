/*
 * Checks that every failure the store reports reaches the player as a message while the ranking on
 * disk stays as it was. A FailingFileStore makes one StoreStep return a chosen error code, and the
 * parameterised suite runs each failure that can happen before the rename through both a save over
 * an existing file and the creation of a missing one. Separate tests cover a failing folder sync
 * after the rename, a failing read of the old file during a save, and a read that stops part-way
 * through a load. Most tests also compare the folder listing, so a leftover temporary file makes
 * them fail.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/score_file.h"
#include "tests/files/failing_file_store.h"
#include "tests/scores/score_test_support.h"

namespace tarvolix {
namespace {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FailingFileStore;
using testing_support::FileBytes;
using testing_support::kFresh;
using testing_support::kPlayed;
using testing_support::RandomBytes;
using testing_support::StepName;
using testing_support::StoreStep;
using testing_support::TableBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

// One suite parameter: the store step that is made to fail and the error code it reports.
struct Failure {
  StoreStep step;
  std::errc error;
};

// GoogleTest finds this printer by argument-dependent lookup, so a failing case shows the step
// name and the error's message instead of raw bytes.
void PrintTo(const Failure& f, std::ostream* out) {
  *out << StepName(f.step) << " fails: " << std::make_error_code(f.error).message();
}

// Failures before the new file is in place: a folder that cannot be written, a
// full disk, an I/O error, a rename refused.
const auto kFailuresBeforeRename = testing::Values(
    Failure{StoreStep::kCreateTemporary, std::errc::permission_denied},
    Failure{StoreStep::kCreateTemporary, std::errc::read_only_file_system},
    Failure{StoreStep::kWrite, std::errc::no_space_on_device}, Failure{StoreStep::kWrite, std::errc::io_error},
    Failure{StoreStep::kSetMode, std::errc::operation_not_permitted}, Failure{StoreStep::kSync, std::errc::io_error},
    Failure{StoreStep::kClose, std::errc::io_error}, Failure{StoreStep::kRename, std::errc::permission_denied},
    Failure{StoreStep::kRename, std::errc::cross_device_link});

// Members are built in declaration order: the folder, then the path inside it, then the failing
// store, then the ScoreFile that refers to both, so this order must stay.
class ScoreFileFailureTest : public testing::TestWithParam<Failure> {
 protected:
  // The text ScoreFile is expected to put after the path: the standard message for the injected
  // error code.
  std::string Reason() const { return std::make_error_code(GetParam().error).message(); }

  TemporaryFolder folder_;
  std::filesystem::path path_ = ScoreFilePathIn(folder_.Path());
  FailingFileStore store_{GetParam().step, GetParam().error};
  ScoreFile file_{path_, store_};
};

// The 100 random bytes after the table check that a failed save keeps the tail as well as the
// table.
TEST_P(ScoreFileFailureTest, FailedSaveIsReportedAndLeavesTheOldFileAlone) {
  const Bytes before = Concat(TableBytes(kFresh), RandomBytes(100, 5));
  WriteFileBytes(path_, before);

  const auto error = file_.Save(kPlayed);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "The score ranking could not be saved to \"" + path_.string() + "\": " + Reason() +
                        ". The game goes on with the ranking in memory.");
  EXPECT_EQ(FileBytes(path_), before);
  // Only the ranking file is listed, so no temporary file survives the failure.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"High.rcd"});
}

// With no file present, Load creates one through the same failing step; the defaults and the
// labels still come back, together with the creation message.
TEST_P(ScoreFileFailureTest, FailedCreationGoesOnWithDefaultsInMemory) {
  const RankingLoad load = file_.Load();
  EXPECT_EQ(load.table, kFresh);
  EXPECT_TRUE(load.labels_ready);
  ASSERT_TRUE(load.error);
  EXPECT_EQ(*load.error, "The score ranking file \"" + path_.string() + "\" could not be created: " + Reason() +
                             ". The game goes on with the ranking in memory.");
  EXPECT_TRUE(folder_.Names().empty());
}

// Nine Failure values times two tests gives eighteen instantiations.
INSTANTIATE_TEST_SUITE_P(Steps, ScoreFileFailureTest, kFailuresBeforeRename);

// The folder sync comes after the rename, so the new table is already on disk; only the path and
// reason part of the message is checked.
TEST(ScoreFileFolderSyncTest, FailureAfterTheRenameIsReportedWithTheNewTableInPlace) {
  TemporaryFolder folder;
  const auto path = ScoreFilePathIn(folder.Path());
  WriteFileBytes(path, TableBytes(kFresh));
  FailingFileStore store(StoreStep::kSyncFolder, std::errc::io_error);
  ScoreFile file(path, store);

  const auto error = file.Save(kPlayed);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("\"" + path.string() + "\": " + std::make_error_code(std::errc::io_error).message()),
            std::string::npos)
      << *error;
  EXPECT_EQ(FileBytes(path), TableBytes(kPlayed));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"High.rcd"});
}

// Save reads the current file before writing, and a failed read stops it before anything is
// written.
TEST(ScoreFileReadFailureTest, FailedSaveReadWritesNothing) {
  TemporaryFolder folder;
  const auto path = ScoreFilePathIn(folder.Path());
  const Bytes before = Concat(TableBytes(kFresh), RandomBytes(64, 9));
  WriteFileBytes(path, before);
  FailingFileStore store(StoreStep::kRead, std::errc::io_error);
  ScoreFile file(path, store);

  const auto error = file.Save(kPlayed);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(path.string()), std::string::npos);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"High.rcd"});
}

// A read that fails part-way ends the load silently: whole entries read so far
// keep their values, the rest stay 0, and the labels are not filled.
TEST(ScoreFileReadFailureTest, LoadKeepsTheEntriesReadBeforeTheFailure) {
  // Entries are 4 bytes each, so a read that stops after b bytes keeps b / 4 whole entries; for
  // example 14 bytes give 3 entries, and the 2 extra bytes are dropped.
  const HiScoreTable on_disk{9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 500};
  const struct {
    std::size_t bytes_read;
    HiScoreTable expected;
  } cases[] = {
      {0, {}},
      {3, {}},
      {12, {9000, 8000, 7000}},
      {14, {9000, 8000, 7000}},
      {39, {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes_read);
    TemporaryFolder folder;
    const auto path = ScoreFilePathIn(folder.Path());
    WriteFileBytes(path, TableBytes(on_disk));
    FailingFileStore store(StoreStep::kRead, std::errc::io_error);
    // The store hands over this many bytes and then reports the error.
    store.SetBytesBeforeReadError(c.bytes_read);
    ScoreFile file(path, store);

    const RankingLoad load = file.Load();
    EXPECT_EQ(load.table, c.expected);
    EXPECT_FALSE(load.labels_ready);
    // A part-way failure is not reported and leaves labels_ready false, unlike a failed creation.
    EXPECT_FALSE(load.error);
    // Loading never writes the file, even after a failed read.
    EXPECT_EQ(FileBytes(path), TableBytes(on_disk));
  }
}

}  // namespace
}  // namespace tarvolix
