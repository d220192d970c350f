#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "failing_file_store.h"
#include "replay_shelf.h"
#include "score_test_support.h"

namespace tarvolix {

using testing_support::Bytes;
using testing_support::FailingFileStore;
using testing_support::ReadBytes;
using testing_support::StoreStep;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

// Which place holds which game's replay: the name of the game, or nothing.
using Shelf = std::map<int, std::string>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

void Fill(const ReplayShelf& shelf, const Shelf& contents) {
  std::filesystem::create_directories(shelf.PathOf(0).parent_path());
  for (const auto& [place, game] : contents) WriteBytes(shelf.PathOf(place), BytesOf(game));
}

Shelf Contents(const ReplayShelf& shelf) {
  Shelf contents;
  for (int place = 0; place < kHiScoreCount; ++place) {
    if (std::filesystem::exists(shelf.PathOf(place))) {
      const Bytes bytes = ReadBytes(shelf.PathOf(place));
      contents[place] = std::string(bytes.begin(), bytes.end());
    }
  }
  return contents;
}

}  // namespace

TEST(ReplayShelfTest, TheReplaysBesideTheRankingAreFilesNamedByPlace) {
  TempFolder folder;
  FailingFileStore store;
  ReplayShelf shelf(folder.Path(), store);
  EXPECT_EQ(shelf.PathOf(0), folder.Path() / "replays" / "place-1.tvr");
  EXPECT_EQ(shelf.PathOf(9), folder.Path() / "replays" / "place-10.tvr");
  EXPECT_EQ(shelf.Held(), (std::array<bool, kHiScoreCount>{}));
  Fill(shelf, {{1, "b"}, {9, "j"}});
  EXPECT_EQ(shelf.Held(), (std::array<bool, kHiScoreCount>{false, true, false, false, false, false, false, false,
                                                             false, true}));
}

TEST(ReplayShelfTest, ANewEntryMovesTheReplaysBelowItDownAsTheScoresMove) {
  const Shelf full{{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}, {5, "f"}, {6, "g"}, {7, "h"}, {8, "i"}, {9, "j"}};
  const struct {
    const char* what;
    Shelf before;
    int place;
    std::string replay;
    Shelf after;
  } cases[] = {
      {"the best of a full shelf", full, 0, "new",
       {{0, "new"}, {1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}, {9, "i"}}},
      {"places without a replay leave none below them", {{0, "a"}, {1, "b"}, {4, "e"}, {9, "j"}}, 3, "new",
       {{0, "a"}, {1, "b"}, {3, "new"}, {5, "e"}}},
      {"the tenth replaces the tenth", {{8, "i"}, {9, "j"}}, 9, "new", {{8, "i"}, {9, "new"}}},
      {"a game without a replay still moves the others", {{2, "c"}, {3, "d"}}, 2, "", {{3, "c"}, {4, "d"}}},
      {"the tenth without a replay takes the old tenth's away", {{9, "j"}}, 9, "", {}},
      {"the first replay of all", {}, 0, "new", {{0, "new"}}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    TempFolder folder;
    FailingFileStore store;
    ReplayShelf shelf(folder.Path(), store);
    if (!entry.before.empty()) Fill(shelf, entry.before);
    EXPECT_EQ(shelf.Insert(entry.place, BytesOf(entry.replay)), std::nullopt);
    EXPECT_EQ(Contents(shelf), entry.after);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"replays"}) << "nothing else beside the ranking";
  }
}

TEST(ReplayShelfTest, AShelfThatCannotFollowSaysWhereAndWhy) {
  const struct {
    const char* what;
    std::optional<StoreStep> failing;
    bool folder_is_a_file;
    std::string file;
    std::string reason;
  } cases[] = {
      {"no folder can be made", StoreStep::kMakeFolders, false, "replays", "Permission denied"},
      {"a file where the folder goes", std::nullopt, true, "replays", "Not a directory"},
      {"a replay cannot move down", StoreStep::kRename, false, "replays/place-1.tvr", "Permission denied"},
      {"the new replay cannot be written", StoreStep::kWrite, false, "replays/place-1.tvr", "Permission denied"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    TempFolder folder;
    FailingFileStore store = entry.failing ? FailingFileStore(*entry.failing, std::errc::permission_denied)
                                           : FailingFileStore();
    ReplayShelf shelf(folder.Path(), store);
    if (entry.folder_is_a_file) {
      WriteBytes(folder.Path() / "replays", BytesOf("x"));
    } else if (entry.failing != StoreStep::kMakeFolders) {
      Fill(shelf, {{0, "a"}});
    }
    const std::optional<std::string> failure = shelf.Insert(0, BytesOf("new"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "the replay could not be saved to \"" + (folder.Path() / entry.file).string() +
                            "\": " + entry.reason);
    if (!entry.folder_is_a_file && entry.failing != StoreStep::kMakeFolders) {
      EXPECT_EQ(Contents(shelf).size(), 1U) << "the replay there is kept";
      for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "replays")) {
        EXPECT_TRUE(file.path().filename().string().starts_with("place-")) << "left behind: " << file.path();
      }
    }
  }
}

}  // namespace tarvolix
