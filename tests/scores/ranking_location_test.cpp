/*
 * Tests how ChooseRankingFolder picks where the score ranking lives: the program's folder, a
 * shared folder or the player's data folder. It also tests how PlayerDataFolder derives that data
 * folder from XDG_DATA_HOME and HOME. Each case builds the folders in a temporary folder and marks
 * a build tree with kBuildTreeMarker. The tests then check the chosen folder, that the data folder
 * is made with mode 0700 only when it is chosen, and that choosing leaves any existing ranking
 * file byte for byte as it was.
 */
#include "scores/ranking_location.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/score_file.h"
#include "tests/files/failing_file_store.h"
#include "tests/scores/score_test_support.h"

namespace tarvolix {
namespace {

using testing_support::FailingFileStore;
using testing_support::FileBytes;
using testing_support::StoreStep;
using testing_support::TableBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

// Rankings placed in the cases hold this table, so ExpectUntouched can compare each file's bytes
// against it afterwards.
constexpr HiScoreTable kShared{5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500};

unsigned PermissionBits(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // 07777 keeps the permission bits plus setuid, setgid and sticky, dropping the file-type bits so
  // the result compares directly with modes like 0700.
  return info.st_mode & 07777;
}

// Copy says whether the program folder carries the build-tree marker; RankingThere says whether a
// ranking is absent, writable, or denied write through the store; Chosen names the expected
// folder.
enum class Copy { kBuildTree, kInstalled };
enum class RankingThere { kNone, kWritable, kReadOnly };
enum class Chosen { kProgramFolder, kSharedFolder, kDataFolder };

// One row of the location table: folder_writable false denies the program folder through the
// store, and xdg_data_home_set picks between the temporary data-home and the HOME fallback.
struct LocationCase {
  const char* what;
  Copy copy;
  bool folder_writable;
  RankingThere beside_program;
  RankingThere shared;
  bool xdg_data_home_set;
  Chosen expected;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.what; }

// The program's folder, the shared folder and the player's folders side by
// side in a temporary folder; write access is denied through the store, so
// the cases hold for root too.
class RankingLocationTest : public testing::TestWithParam<LocationCase> {
 protected:
  // Only these three folders are created; data-home is left missing so the tests can see whether
  // choosing makes it.
  void SetUp() override {
    std::filesystem::create_directory(program_folder_);
    std::filesystem::create_directory(shared_folder_);
    std::filesystem::create_directory(home_);
  }

  // Puts a ranking in the folder, as the case says.
  void PlaceRanking(const std::filesystem::path& folder, RankingThere ranking) {
    if (ranking == RankingThere::kNone) return;
    // The ranking is written for real; a read-only one is also marked in the store, so the file
    // exists but the store refuses to write it.
    WriteFileBytes(ScoreFilePathIn(folder), TableBytes(kShared));
    if (ranking == RankingThere::kReadOnly) store_.DenyWriteAccess(ScoreFilePathIn(folder));
  }

  // A ranking put there is left as it was; none is made where there was none.
  void ExpectUntouched(const std::filesystem::path& folder, RankingThere ranking) {
    if (ranking == RankingThere::kNone) {
      EXPECT_FALSE(std::filesystem::exists(ScoreFilePathIn(folder))) << folder;
    } else {
      EXPECT_EQ(FileBytes(ScoreFilePathIn(folder)), TableBytes(kShared)) << folder;
    }
  }

  // root_ is declared first so it is built before the paths below that use it, since members
  // initialise in declaration order.
  TemporaryFolder root_;
  std::filesystem::path program_folder_ = root_.Path() / "games";
  std::filesystem::path shared_folder_ = root_.Path() / "var-games";
  std::filesystem::path home_ = root_.Path() / "home";
  std::filesystem::path data_home_ = root_.Path() / "data-home";
  FailingFileStore store_;
};

TEST_P(RankingLocationTest, ChoosesTheFolderWhereSavesCanWork) {
  const LocationCase& c = GetParam();
  // An empty marker file is enough to make the program folder count as a build tree.
  if (c.copy == Copy::kBuildTree) WriteFileBytes(program_folder_ / kBuildTreeMarker, {});
  if (!c.folder_writable) store_.DenyWriteAccess(program_folder_);
  PlaceRanking(program_folder_, c.beside_program);
  PlaceRanking(shared_folder_, c.shared);
  const std::string xdg = data_home_.string();
  const std::string home = home_.string();
  // Passing nullptr stands for an unset XDG_DATA_HOME, so the fallback to HOME is exercised.
  const auto data_folder = PlayerDataFolder(c.xdg_data_home_set ? xdg.c_str() : nullptr, home.c_str());

  // The three candidates go in as one braced list: the program folder, the shared folder, then the
  // player's data folder.
  const RankingFolder chosen = ChooseRankingFolder({program_folder_, shared_folder_, data_folder}, store_);

  EXPECT_FALSE(chosen.error) << chosen.error.message();
  const auto expected_data_folder =
      c.xdg_data_home_set ? data_home_ / "tarvolix" : home_ / ".local" / "share" / "tarvolix";
  ASSERT_EQ(data_folder, expected_data_folder);
  switch (c.expected) {
    case Chosen::kProgramFolder: EXPECT_EQ(chosen.folder, program_folder_); break;
    case Chosen::kSharedFolder: EXPECT_EQ(chosen.folder, shared_folder_); break;
    case Chosen::kDataFolder: EXPECT_EQ(chosen.folder, expected_data_folder); break;
  }
  // The data folder is created only when it is chosen, and then private to the player; for any
  // other choice it must not exist.
  if (c.expected == Chosen::kDataFolder) {
    ASSERT_TRUE(std::filesystem::is_directory(expected_data_folder));
    EXPECT_EQ(PermissionBits(expected_data_folder), 0700u);
  } else {
    EXPECT_FALSE(std::filesystem::exists(expected_data_folder)) << "a data folder was made that is not used";
  }
  // Choosing never writes a ranking anywhere.
  ExpectUntouched(program_folder_, c.beside_program);
  ExpectUntouched(shared_folder_, c.shared);
}

constexpr auto kBuildTree = Copy::kBuildTree;
constexpr auto kInstalled = Copy::kInstalled;
constexpr auto kNone = RankingThere::kNone;
constexpr auto kWritable = RankingThere::kWritable;
constexpr auto kReadOnly = RankingThere::kReadOnly;

// Read the rows as copy, program folder writable, ranking beside the program, shared ranking,
// XDG_DATA_HOME set, expected folder. A writable build tree always keeps its own folder. An
// installed copy uses its folder only when a writable ranking is already beside it, then a
// writable shared ranking, and otherwise the data folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankingLocationTest,
    testing::Values(
        // Built and run from its own folder: the first start makes the ranking beside it.
        LocationCase{"build tree, writable folder, no ranking yet", kBuildTree, true, kNone, kNone, false,
                     Chosen::kProgramFolder},
        LocationCase{"build tree, writable folder and ranking", kBuildTree, true, kWritable, kNone, true,
                     Chosen::kProgramFolder},
        // The save reports the read-only file; the ranking stays where the player put it.
        LocationCase{"build tree, writable folder, read-only ranking", kBuildTree, true, kReadOnly, kNone, false,
                     Chosen::kProgramFolder},
        LocationCase{"build tree, writable folder and a shared ranking", kBuildTree, true, kNone, kWritable, false,
                     Chosen::kProgramFolder},
        LocationCase{"build tree, read-only folder", kBuildTree, false, kNone, kNone, true, Chosen::kDataFolder},
        // Installed and run by root, who may write the program's folder: nothing is made beside it.
        LocationCase{"installed, writable folder, no ranking", kInstalled, true, kNone, kNone, true,
                     Chosen::kDataFolder},
        LocationCase{"installed, writable folder, no ranking, no XDG_DATA_HOME", kInstalled, true, kNone, kNone, false,
                     Chosen::kDataFolder},
        LocationCase{"installed, writable folder, no ranking, a shared ranking", kInstalled, true, kNone, kWritable,
                     true, Chosen::kSharedFolder},
        LocationCase{"installed, writable folder and ranking", kInstalled, true, kWritable, kNone, false,
                     Chosen::kProgramFolder},
        LocationCase{"installed, writable folder, read-only ranking", kInstalled, true, kReadOnly, kNone, true,
                     Chosen::kDataFolder},
        // A player of an installed copy: a ranking set up beside the program, in the shared
        // folder, or the player's own.
        LocationCase{"installed, writable ranking", kInstalled, false, kWritable, kNone, true, Chosen::kProgramFolder},
        LocationCase{"installed, writable ranking and a shared one", kInstalled, false, kWritable, kWritable, false,
                     Chosen::kProgramFolder},
        LocationCase{"installed, shared ranking", kInstalled, false, kNone, kWritable, true, Chosen::kSharedFolder},
        LocationCase{"installed, read-only ranking, shared ranking", kInstalled, false, kReadOnly, kWritable, false,
                     Chosen::kSharedFolder},
        LocationCase{"installed, read-only shared ranking", kInstalled, false, kNone, kReadOnly, true,
                     Chosen::kDataFolder},
        LocationCase{"installed, no ranking", kInstalled, false, kNone, kNone, true, Chosen::kDataFolder},
        LocationCase{"installed, no ranking, no XDG_DATA_HOME", kInstalled, false, kNone, kNone, false,
                     Chosen::kDataFolder},
        LocationCase{"installed, read-only ranking", kInstalled, false, kReadOnly, kNone, true, Chosen::kDataFolder}));

TEST(PlayerDataFolderTest, FollowsTheXdgRules) {
  // A trailing slash on XDG_DATA_HOME gives the same folder, and an empty or relative value falls
  // back to HOME/.local/share. With neither variable usable there is no data folder, returned as
  // nullopt.
  const struct {
    const char* xdg_data_home;
    const char* home;
    std::optional<std::filesystem::path> expected;
  } cases[] = {
      {"/data", "/home/p", "/data/tarvolix"},
      {"/data/", "/home/p", "/data/tarvolix"},
      {nullptr, "/home/p", "/home/p/.local/share/tarvolix"},
      {"", "/home/p", "/home/p/.local/share/tarvolix"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"data", "/home/p", "/home/p/.local/share/tarvolix"},
      {"/data", nullptr, "/data/tarvolix"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // The trace names each case by its two inputs, writing (unset) for a null pointer, since a
    // std::string cannot be built from one.
    SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PlayerDataFolder(c.xdg_data_home, c.home), c.expected);
  }
}

// In every test of this fixture the shared folder is never made, so the choice falls past it.
class DataFolderTest : public testing::Test {
 protected:
  RankingFolder Choose(const std::optional<std::filesystem::path>& data_folder, FileStore& store) {
    return ChooseRankingFolder({program_folder_, root_.Path() / "var-games", data_folder}, store);
  }

  TemporaryFolder root_;
  std::filesystem::path program_folder_ = root_.Path() / "games";
  FailingFileStore store_;
};

TEST_F(DataFolderTest, MissingFoldersAboveAreMadeAndOnlyTheLastIsPrivate) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "home" / ".local" / "share" / "tarvolix";

  EXPECT_EQ(Choose(data_folder, store_).folder, data_folder);

  EXPECT_EQ(PermissionBits(data_folder), 0700u);
  // Only the owner bits of the parent folders are checked; their other bits are not pinned down.
  for (const auto& above : {root_.Path() / "home", root_.Path() / "home" / ".local", data_folder.parent_path()}) {
    EXPECT_EQ(PermissionBits(above) & 0700u, 0700u) << above;
  }
}

TEST_F(DataFolderTest, FolderAlreadyThereKeepsItsMode) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "tarvolix";
  std::filesystem::create_directory(data_folder);
  ::chmod(data_folder.c_str(), 0755);

  // An existing folder with mode 0755 is used as it is; choosing does not tighten it to 0700.
  const RankingFolder chosen = Choose(data_folder, store_);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_FALSE(chosen.error);
  EXPECT_EQ(PermissionBits(data_folder), 0755u);
}

TEST_F(DataFolderTest, FileInThePlaceOfTheFolderIsReported) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "tarvolix";
  WriteFileBytes(data_folder, TableBytes(kShared));

  // A plain file at the data folder's path is still returned as the folder, with not_a_directory
  // as the error, and the file is not overwritten.
  const RankingFolder chosen = Choose(data_folder, store_);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_EQ(chosen.error, std::errc::not_a_directory);
  EXPECT_EQ(FileBytes(data_folder), TableBytes(kShared));
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsReported) {
  std::filesystem::create_directory(program_folder_);
  // This store fails every folder-making step with permission_denied, so the data folder cannot be
  // created and that error is reported with the folder.
  FailingFileStore store(StoreStep::kMakeFolders, std::errc::permission_denied);
  store.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "tarvolix";

  const RankingFolder chosen = Choose(data_folder, store);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_EQ(chosen.error, std::errc::permission_denied);
}

// Without a data folder a build tree keeps its own folder, where a save
// reports why it failed; an installed copy has no place and never makes a
// file beside itself.
TEST_F(DataFolderTest, WithoutADataFolderOnlyABuildTreeKeepsTheProgramFolder) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);

  // With no data folder and no marker there is nowhere to keep the ranking, which is shown as an
  // empty path.
  EXPECT_EQ(Choose(std::nullopt, store_).folder, std::filesystem::path());
  // Adding the marker turns the same folder into a build tree, which is then chosen without an
  // error even though its folder is not writable.
  WriteFileBytes(program_folder_ / kBuildTreeMarker, {});
  const RankingFolder chosen = Choose(std::nullopt, store_);
  EXPECT_EQ(chosen.folder, program_folder_);
  EXPECT_FALSE(chosen.error);
}

}  // namespace
}  // namespace tarvolix
