#include "ranking_location.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failing_file_store.h"
#include "score_file.h"
#include "score_test_support.h"

namespace tarvolix {
namespace {

using testing_support::FailingFileStore;
using testing_support::ReadBytes;
using testing_support::StoreStep;
using testing_support::TableBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr HiScoreTable kShared{5000, 4000, 3000, 2000, 1000, 900, 800, 700, 600, 500};

unsigned PermissionBits(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

enum class RankingThere { kNone, kWritable, kReadOnly };
enum class Chosen { kProgramFolder, kDataFolder };

struct LocationCase {
  const char* what;
  bool folder_writable;
  RankingThere ranking;
  bool xdg_data_home_set;
  Chosen expected;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.what; }

// The program's folder and the player's folders side by side in a temporary
// folder; write access is denied through the store, so the cases hold for
// root too.
class RankingLocationTest : public testing::TestWithParam<LocationCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(program_folder_);
    std::filesystem::create_directory(home_);
  }

  TempFolder root_;
  std::filesystem::path program_folder_ = root_.Path() / "games";
  std::filesystem::path home_ = root_.Path() / "home";
  std::filesystem::path data_home_ = root_.Path() / "data-home";
};

TEST_P(RankingLocationTest, ChoosesTheFolderWhereSavesCanWork) {
  const LocationCase& c = GetParam();
  FailingFileStore store;
  if (!c.folder_writable) store.DenyWriteAccess(program_folder_);
  const auto beside_program = ScoreFilePathIn(program_folder_);
  if (c.ranking != RankingThere::kNone) WriteBytes(beside_program, TableBytes(kShared));
  if (c.ranking == RankingThere::kReadOnly) store.DenyWriteAccess(beside_program);
  const std::string xdg = data_home_.string();
  const std::string home = home_.string();
  const auto data_folder = PlayerDataFolder(c.xdg_data_home_set ? xdg.c_str() : nullptr, home.c_str());

  const RankingFolder chosen = ChooseRankingFolder(program_folder_, data_folder, store);

  EXPECT_FALSE(chosen.error) << chosen.error.message();
  const auto expected_data_folder =
      c.xdg_data_home_set ? data_home_ / "tarvolix" : home_ / ".local" / "share" / "tarvolix";
  ASSERT_EQ(data_folder, expected_data_folder);
  if (c.expected == Chosen::kProgramFolder) {
    EXPECT_EQ(chosen.folder, program_folder_);
    EXPECT_FALSE(std::filesystem::exists(expected_data_folder)) << "a data folder was made that is not used";
  } else {
    EXPECT_EQ(chosen.folder, expected_data_folder);
    ASSERT_TRUE(std::filesystem::is_directory(expected_data_folder));
    EXPECT_EQ(PermissionBits(expected_data_folder), 0700u);
  }
  // Choosing never writes a ranking anywhere.
  if (c.ranking == RankingThere::kNone) {
    EXPECT_FALSE(std::filesystem::exists(beside_program));
  } else {
    EXPECT_EQ(ReadBytes(beside_program), TableBytes(kShared));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankingLocationTest,
    testing::Values(
        // Built and run from its own folder: everything as before.
        LocationCase{"writable folder, no ranking yet", true, RankingThere::kNone, false, Chosen::kProgramFolder},
        LocationCase{"writable folder and ranking", true, RankingThere::kWritable, true, Chosen::kProgramFolder},
        // The save reports the read-only file; the ranking stays where the player put it.
        LocationCase{"writable folder, read-only ranking", true, RankingThere::kReadOnly, false,
                     Chosen::kProgramFolder},
        // A shared ranking an administrator set up beside an installed program.
        LocationCase{"system folder, writable ranking", false, RankingThere::kWritable, true,
                     Chosen::kProgramFolder},
        LocationCase{"system folder, writable ranking, no XDG_DATA_HOME", false, RankingThere::kWritable, false,
                     Chosen::kProgramFolder},
        // An installed program: the player's own data folder.
        LocationCase{"system folder, no ranking", false, RankingThere::kNone, true, Chosen::kDataFolder},
        LocationCase{"system folder, no ranking, no XDG_DATA_HOME", false, RankingThere::kNone, false,
                     Chosen::kDataFolder},
        LocationCase{"system folder, read-only ranking", false, RankingThere::kReadOnly, true, Chosen::kDataFolder},
        LocationCase{"system folder, read-only ranking, no XDG_DATA_HOME", false, RankingThere::kReadOnly, false,
                     Chosen::kDataFolder}));

TEST(PlayerDataFolderTest, FollowsTheXdgRules) {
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
    SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PlayerDataFolder(c.xdg_data_home, c.home), c.expected);
  }
}

class DataFolderTest : public testing::Test {
 protected:
  TempFolder root_;
  std::filesystem::path program_folder_ = root_.Path() / "games";
  FailingFileStore store_;
};

TEST_F(DataFolderTest, MissingFoldersAboveAreMadeAndOnlyTheLastIsPrivate) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "home" / ".local" / "share" / "tarvolix";

  EXPECT_EQ(ChooseRankingFolder(program_folder_, data_folder, store_).folder, data_folder);

  EXPECT_EQ(PermissionBits(data_folder), 0700u);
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

  const RankingFolder chosen = ChooseRankingFolder(program_folder_, data_folder, store_);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_FALSE(chosen.error);
  EXPECT_EQ(PermissionBits(data_folder), 0755u);
}

TEST_F(DataFolderTest, FileInThePlaceOfTheFolderIsReported) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "tarvolix";
  WriteBytes(data_folder, TableBytes(kShared));

  const RankingFolder chosen = ChooseRankingFolder(program_folder_, data_folder, store_);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_EQ(chosen.error, std::errc::not_a_directory);
  EXPECT_EQ(ReadBytes(data_folder), TableBytes(kShared));
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsReported) {
  std::filesystem::create_directory(program_folder_);
  FailingFileStore store(StoreStep::kMakeFolders, std::errc::permission_denied);
  store.DenyWriteAccess(program_folder_);
  const auto data_folder = root_.Path() / "tarvolix";

  const RankingFolder chosen = ChooseRankingFolder(program_folder_, data_folder, store);
  EXPECT_EQ(chosen.folder, data_folder);
  EXPECT_EQ(chosen.error, std::errc::permission_denied);
}

TEST_F(DataFolderTest, WithoutADataFolderTheProgramFolderStays) {
  std::filesystem::create_directory(program_folder_);
  store_.DenyWriteAccess(program_folder_);

  const RankingFolder chosen = ChooseRankingFolder(program_folder_, std::nullopt, store_);
  EXPECT_EQ(chosen.folder, program_folder_);
  EXPECT_FALSE(chosen.error);
}

}  // namespace
}  // namespace tarvolix
