/*
 * Tests ReplayShelf, which keeps one replay file per high-score place in a replays folder beside
 * the ranking and must keep each file at the place of its game's score. A replay here is the plain
 * text name:score:date, read back by ReadGame, so the tests can write shelves directly. They then
 * check what Locate shows, how Insert shifts replays down for a new entry, and how Heal puts a
 * disordered shelf back in order. FailingFileStore makes chosen folder, write or rename calls
 * fail, so the tests can check the path and reason each failure reports and what it leaves on
 * disk.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scores/replay_shelf.h"
#include "tests/files/failing_file_store.h"
#include "tests/scores/score_test_support.h"

namespace tarvolix {

using testing_support::Bytes;
using testing_support::FailingFileStore;
using testing_support::FileBytes;
using testing_support::StoreStep;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

namespace {

// The ranking of these tests: the game "a" holds the best place with 100
// points, "b" the second with 90, down to "j" with 10.
constexpr HiScoreTable kRanking{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// Which file holds which game: the name of the game, by the place whose name
// the file has, or by the file's own name.
using Shelf = std::map<int, std::string>;
using Others = std::map<std::string, std::string>;

// A replay in these tests is the text "name:score:date"; a game named by one
// letter has the score of that letter's place.
std::string GameText(const std::string& game) {
  // Text that already holds a colon is taken as a full replay; a lone letter from a to j becomes
  // that place's game with date 0, so c gives c:80:0.
  if (game.find(':') != std::string::npos) return game;
  if (game.size() == 1 && game[0] >= 'a' && game[0] < 'a' + static_cast<int>(kRanking.size())) {
    return game + ":" + std::to_string(kRanking[game[0] - 'a']) + ":0";
  }
  // Anything else, such as junk or the empty string, lacks two colons, so ReadGame treats it as no
  // replay; the empty string gives empty bytes, which Insert takes as a game without a replay.
  return game;  // no replay
}

Bytes BytesOf(const std::string& game) {
  const std::string text = GameText(game);
  return Bytes(text.begin(), text.end());
}

// The name is the text up to the first colon, or all of it when there is none, so junk is reported
// as junk.
std::string NameOf(const Bytes& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find(':'));
}

// The reader handed to ReplayShelf: a file with fewer than two colons is not a replay; otherwise
// the score is parsed from between the colons and the date from after the second, and the name is
// ignored.
std::optional<KeptGame> ReadGame(const std::filesystem::path& file) {
  const Bytes bytes = FileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  const auto first = text.find(':');
  const auto second = text.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  KeptGame game;
  std::from_chars(text.data() + first + 1, text.data() + second, game.score);
  std::from_chars(text.data() + second + 1, text.data() + text.size(), game.date);
  return game;
}

// The shelf as Contents gives it back: the games' names.
Shelf Named(Shelf shelf) {
  // Game specs like c or x:55:0 become the bare names that Contents returns, so a shelf expected
  // to stay unchanged can be compared with Contents.
  for (auto& [place, game] : shelf) game = NameOf(BytesOf(game));
  return shelf;
}

void Fill(const ReplayShelf& shelf, const Shelf& contents, const Others& others = {}) {
  // The replays folder is found as the parent of place 1's path; files are written directly, not
  // through the store, so store failures never hit the setup.
  const std::filesystem::path folder = shelf.PathOf(0).parent_path();
  std::filesystem::create_directories(folder);
  for (const auto& [place, game] : contents) WriteFileBytes(shelf.PathOf(place), BytesOf(game));
  for (const auto& [name, game] : others) WriteFileBytes(folder / name, BytesOf(game));
}

// Maps each place whose file exists to its game's name; places without a file are absent from the
// map.
Shelf Contents(const ReplayShelf& shelf) {
  Shelf contents;
  for (int place = 0; place < kHiScoreCount; ++place) {
    if (std::filesystem::exists(shelf.PathOf(place))) contents[place] = NameOf(FileBytes(shelf.PathOf(place)));
  }
  return contents;
}

// The files of the folder that are named for no place.
Others OtherFiles(const ReplayShelf& shelf) {
  Others others;
  for (const auto& file : std::filesystem::directory_iterator(shelf.PathOf(0).parent_path())) {
    const std::string name = file.path().filename().string();
    // Files not named place- are the ones set aside, such as unmatched-1.tvr, each mapped to the
    // name of the game inside.
    if (!name.starts_with("place-")) others[name] = NameOf(FileBytes(file.path()));
  }
  return others;
}

// Reduces Locate's answer to whether each place has any file to show.
std::array<bool, kHiScoreCount> Held(ReplayShelf& shelf, const HiScoreTable& ranking) {
  std::array<bool, kHiScoreCount> held{};
  const auto located = shelf.Locate(ranking);
  for (int place = 0; place < kHiScoreCount; ++place) held[place] = located[place].has_value();
  return held;
}

}  // namespace

TEST(ReplayShelfTest, TheReplaysBesideTheRankingAreFilesNamedByPlace) {
  TemporaryFolder folder;
  FailingFileStore store;
  ReplayShelf shelf(folder.Path(), store, ReadGame);
  EXPECT_EQ(shelf.PathOf(0), folder.Path() / "replays" / "place-1.tvr");
  EXPECT_EQ(shelf.PathOf(9), folder.Path() / "replays" / "place-10.tvr");
  // Before Fill the replays folder does not exist yet, and Locate then shows nothing.
  EXPECT_EQ(Held(shelf, kRanking), (std::array<bool, kHiScoreCount>{}));
  Fill(shelf, {{1, "b"}, {9, "j"}});
  EXPECT_EQ(Held(shelf, kRanking),
            (std::array<bool, kHiScoreCount>{false, true, false, false, false, false, false, false, false, true}));
}

// The places show the replays of their scores wherever they lie, a file of no
// place where nothing else goes, and never a replay twice.
TEST(ReplayShelfTest, EachPlaceShowsTheReplayOfItsScore) {
  TemporaryFolder folder;
  FailingFileStore store;
  ReplayShelf shelf(folder.Path(), store, ReadGame);
  // Place 0 holds b, whose score 90 belongs to place 1; x:55:0 matches no score in the ranking;
  // and the set-aside file holds e, worth 60 at place 4.
  Fill(shelf, {{0, "b"}, {1, "c"}, {5, "x:55:0"}, {6, "junk"}}, {{"unmatched-1.tvr", "e"}});
  const auto located = shelf.Locate(kRanking);
  EXPECT_EQ(located[0], std::nullopt) << "the file there is the second's";
  EXPECT_EQ(located[1], shelf.PathOf(0));
  EXPECT_EQ(located[2], shelf.PathOf(1));
  EXPECT_EQ(located[3], std::nullopt);
  // Set-aside files are searched too, so e is shown at place 4 under its unmatched name.
  EXPECT_EQ(located[4], folder.Path() / "replays" / "unmatched-1.tvr");
  EXPECT_EQ(located[5], shelf.PathOf(5)) << "a replay of no place is shown at its name, to say why it cannot play";
  EXPECT_EQ(located[6], shelf.PathOf(6)) << "so is a file that is no replay";
  EXPECT_EQ(located[7], std::nullopt);
}

TEST(ReplayShelfTest, ANewEntryMovesTheReplaysBelowItDownAsTheScoresMove) {
  // Insert is given the ranking from before the new score enters, so new:75 at place 3 lies
  // between 80 and 70; a replay pushed below place 10 is removed, as j is from a full shelf.
  const Shelf full{{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}, {5, "f"}, {6, "g"}, {7, "h"}, {8, "i"}, {9, "j"}};
  const struct {
    const char* what;
    Shelf before;
    int place;
    std::string replay;
    Shelf after;
    Others others;
  } cases[] = {
      {"the best of a full shelf",
       full,
       0,
       "new:200:5",
       {{0, "new"}, {1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}, {9, "i"}},
       {}},
      {"places without a replay leave none below them",
       {{0, "a"}, {1, "b"}, {4, "e"}, {9, "j"}},
       3,
       "new:75:5",
       {{0, "a"}, {1, "b"}, {3, "new"}, {5, "e"}},
       {}},
      {"the tenth replaces the tenth", {{8, "i"}, {9, "j"}}, 9, "new:15:5", {{8, "i"}, {9, "new"}}, {}},
      {"a game without a replay still moves the others", {{2, "c"}, {3, "d"}}, 2, "", {{3, "c"}, {4, "d"}}, {}},
      {"the tenth without a replay takes the old tenth's away", {{9, "j"}}, 9, "", {}, {}},
      {"the first replay of all", {}, 0, "new:200:5", {{0, "new"}}, {}},
      {"a replay left at another place goes to the place of its score",
       {{0, "b"}},
       0,
       "new:200:5",
       {{0, "new"}, {2, "b"}},
       {}},
      {"a file of no place in the way is kept aside",
       {{0, "a"}, {1, "x:55:0"}},
       0,
       "new:200:5",
       {{0, "new"}, {1, "a"}},
       {{"unmatched-1.tvr", "x"}}},
      {"a file of no place out of the way stays",
       {{0, "a"}, {7, "junk"}},
       0,
       "new:200:5",
       {{0, "new"}, {1, "a"}, {7, "junk"}},
       {}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    TemporaryFolder folder;
    FailingFileStore store;
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    if (!entry.before.empty()) Fill(shelf, entry.before);
    // Empty replay text gives empty bytes, a game without a replay; success is a nullopt failure
    // message.
    EXPECT_EQ(shelf.Insert(kRanking, entry.place, BytesOf(entry.replay)), std::nullopt);
    EXPECT_EQ(Contents(shelf), entry.after);
    EXPECT_EQ(OtherFiles(shelf), entry.others);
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
    TemporaryFolder folder;
    FailingFileStore store =
        entry.failing ? FailingFileStore(*entry.failing, std::errc::permission_denied) : FailingFileStore();
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    if (entry.folder_is_a_file) {
      WriteFileBytes(folder.Path() / "replays", BytesOf("not a folder"));
    } else if (entry.failing != StoreStep::kMakeFolders) {
      Fill(shelf, {{0, "a"}});
    }
    const std::optional<std::string> failure = shelf.Insert(kRanking, 0, BytesOf("new:200:5"));
    ASSERT_TRUE(failure);
    // The message quotes the path that failed and the system's text for the error code.
    EXPECT_EQ(*failure,
              "the replay could not be saved to \"" + (folder.Path() / entry.file).string() + "\": " + entry.reason);
    if (!entry.folder_is_a_file && entry.failing != StoreStep::kMakeFolders) {
      EXPECT_EQ(Contents(shelf).size(), 1U) << "the replay there is kept";
      EXPECT_EQ(OtherFiles(shelf), Others{}) << "left behind";
    }
  }
}

// Whichever rename of a move fails, the ones done before it are undone: every
// replay stays at the place it had, and the new one is not kept. The first
// rename is the new replay's own writing: without it the others still move.
TEST(ReplayShelfTest, AMoveThatFailsUndoesTheMovesBeforeIt) {
  const Shelf before{{0, "a"}, {1, "b"}, {2, "c"}, {4, "e"}, {8, "i"}, {9, "j"}};
  {
    TemporaryFolder folder;
    FailingFileStore store(StoreStep::kRename, std::errc::permission_denied);
    // Only the first rename fails, the writing of the new replay into place 1; a, b, c, e and i
    // still move down, and Insert still reports the failure.
    store.FailOnlyCall(1);
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    Fill(shelf, before);
    EXPECT_TRUE(shelf.Insert(kRanking, 0, BytesOf("new:200:5")));
    EXPECT_EQ(Contents(shelf), (Shelf{{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}, {9, "i"}}));
    EXPECT_EQ(OtherFiles(shelf), Others{});
  }
  int failures = 0;
  // One later rename fails at a time, until a number is reached that no rename hits and Insert
  // succeeds, which ends the loop.
  for (int failing = 2;; ++failing) {
    SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
    TemporaryFolder folder;
    FailingFileStore store(StoreStep::kRename, std::errc::permission_denied);
    store.FailOnlyCall(failing);
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    Fill(shelf, before);
    if (!shelf.Insert(kRanking, 0, BytesOf("new:200:5"))) {
      EXPECT_EQ(Contents(shelf), (Shelf{{0, "new"}, {1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}, {9, "i"}}));
      break;
    }
    ++failures;
    // Any later failure restores the shelf exactly as it was, with nothing left set aside.
    EXPECT_EQ(Contents(shelf), Named(before));
    EXPECT_EQ(OtherFiles(shelf), Others{});
  }
  EXPECT_GE(failures, 10) << "every move is made in two renames";
}

// A mismatch left by a crash, a failed move or a copy heals on the start:
// every replay goes to the place of its score; a file of no place is kept,
// aside when a replay needs its name.
TEST(ReplayShelfTest, OnStartTheReplaysGoToThePlacesOfTheirScores) {
  // Cases include a moving- file, which Heal also takes back, and equal scores, which are ordered
  // by date with the older game first.
  const struct {
    const char* what;
    HiScoreTable ranking;
    Shelf before;
    Others others_before;
    Shelf after;
    Others others_after;
  } cases[] = {
      {"as they should be", kRanking, {{0, "a"}, {1, "b"}, {9, "j"}}, {}, {{0, "a"}, {1, "b"}, {9, "j"}}, {}},
      {"shifted by one", kRanking, {{0, "b"}, {1, "c"}, {8, "j"}}, {}, {{1, "b"}, {2, "c"}, {9, "j"}}, {}},
      {"swapped", kRanking, {{0, "b"}, {1, "a"}}, {}, {{0, "a"}, {1, "b"}}, {}},
      {"a stray file where nothing goes stays", kRanking, {{0, "a"}, {3, "x:55:0"}}, {}, {{0, "a"}, {3, "x"}}, {}},
      {"a stray file in the way goes aside",
       kRanking,
       {{1, "x:55:0"}, {2, "b"}},
       {},
       {{1, "b"}},
       {{"unmatched-1.tvr", "x"}}},
      {"a file that is no replay in the way goes aside",
       kRanking,
       {{1, "junk"}, {2, "b"}},
       {{"unmatched-1.tvr", "y:1:0"}},
       {{1, "b"}},
       {{"unmatched-1.tvr", "y"}, {"unmatched-2.tvr", "junk"}}},
      {"a copy of a replay: one takes the place, the other is kept",
       kRanking,
       {{1, "a"}, {2, "a"}},
       {},
       {{0, "a"}, {2, "a"}},
       {}},
      {"two copies where one is at its place: it stays", kRanking, {{0, "a"}, {1, "a"}}, {}, {{0, "a"}, {1, "a"}}, {}},
      {"equal scores: the older game ranks higher",
       {100, 100, 80, 70, 60, 50, 40, 30, 20, 10},
       {{0, "young:100:20"}, {1, "old:100:10"}},
       {},
       {{0, "old"}, {1, "young"}},
       {}},
      {"one moved aside or cut off on its way comes back",
       kRanking,
       {},
       {{"unmatched-1.tvr", "c"}, {"moving-3.tvr", "d"}},
       {{2, "c"}, {3, "d"}},
       {}},
      {"one of a place comes before an older one of its score set aside",
       kRanking,
       {{0, "new:100:50"}},
       {{"unmatched-1.tvr", "old:100:0"}},
       {{0, "new"}},
       {{"unmatched-1.tvr", "old"}}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    TemporaryFolder folder;
    FailingFileStore store;
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    Fill(shelf, entry.before, entry.others_before);
    EXPECT_EQ(shelf.Heal(entry.ranking), std::nullopt);
    EXPECT_EQ(Contents(shelf), entry.after);
    EXPECT_EQ(OtherFiles(shelf), entry.others_after);
  }
}

TEST(ReplayShelfTest, HealingThatCannotMoveEveryReplayMovesNone) {
  // b and a are swapped, d belongs one place down, and x matches no score and stands where f must
  // go, so healing needs several renames.
  const Shelf before{{0, "b"}, {1, "a"}, {2, "d"}, {5, "x:55:0"}, {6, "f"}};
  int failures = 0;
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
    TemporaryFolder folder;
    FailingFileStore store(StoreStep::kRename, std::errc::read_only_file_system);
    // read_only_file_system makes the message end with the system's text for that error, which is
    // checked below.
    store.FailOnlyCall(failing);
    ReplayShelf shelf(folder.Path(), store, ReadGame);
    Fill(shelf, before);
    const std::optional<std::string> failure = shelf.Heal(kRanking);
    if (!failure) {
      // With no rename failing, the shelf heals fully and x is set aside.
      EXPECT_EQ(Contents(shelf), (Shelf{{0, "a"}, {1, "b"}, {3, "d"}, {5, "f"}}));
      EXPECT_EQ(OtherFiles(shelf), (Others{{"unmatched-1.tvr", "x"}}));
      break;
    }
    ++failures;
    // Any failed rename leaves every file where it was, whichever of the moves it interrupted.
    EXPECT_TRUE(failure->ends_with("could not be moved to its place: Read-only file system")) << *failure;
    EXPECT_EQ(Contents(shelf), Named(before));
    EXPECT_EQ(OtherFiles(shelf), Others{});
  }
  EXPECT_GE(failures, 8);
}

}  // namespace tarvolix
