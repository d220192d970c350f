/*
 * Keeps one replay file per ranking place in a folder beside the ranking. Each operation scans the
 * folder in sorted order, reads the game in each shelf file, and matches replays to places by
 * score with MatchToPlaces. Locate only reports the result, while Heal and Insert turn it into
 * renames. WithOthersAside first moves whatever holds a target name aside, and the whole list goes
 * to MoveAllOrNone.
 */
#include "scores/replay_shelf.h"

#include <algorithm>
#include <utility>

#include "files/file_store.h"
#include "files/whole_file_write.h"

namespace tarvolix {

namespace {

constexpr unsigned kFolderMode = 0755;
constexpr unsigned kFileMode = 0644;
// Index of the tenth place, whose replay leaves the shelf when a new score enters.
constexpr int kLastPlace = kHiScoreCount - 1;
// The names of the shelf's files that belong to no place: moved aside, and
// on their way while the replays move.
constexpr const char* kAsideStem = "unmatched-";
constexpr const char* kMovingStem = "moving-";

std::string FailureText(const std::filesystem::path& path, const std::error_code& reason) {
  return "the replay could not be saved to \"" + path.string() + "\": " + reason.message();
}

// Only .tvr files with one of the three stems are scanned; any other file in the folder is never
// read or moved.
bool OfTheShelf(const std::string& name) {
  return name.ends_with(".tvr") &&
         (name.starts_with("place-") || name.starts_with(kAsideStem) || name.starts_with(kMovingStem));
}

bool Contains(const std::vector<std::filesystem::path>& files, const std::filesystem::path& file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace

ReplayShelf::ReplayShelf(const std::filesystem::path& ranking_folder, FileStore& store, GameReader read_game)
    : folder_(ranking_folder / kFolderName), store_(store), read_game_(std::move(read_game)) {}

// Places count from 0 but names from 1: place 0 is place-1.tvr.
std::filesystem::path ReplayShelf::PathOf(int place) const {
  return folder_ / ("place-" + std::to_string(place + 1) + ".tvr");
}

// Compares whole paths, so only a file directly in this shelf folder under that exact name
// matches.
std::optional<int> ReplayShelf::PlaceNamed(const std::filesystem::path& file) const {
  for (int place = 0; place < kHiScoreCount; ++place) {
    if (file == PathOf(place)) return place;
  }
  return std::nullopt;
}

ReplayShelf::Scan ReplayShelf::ScanShelf() {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  // A missing or unreadable folder ends the listing at the error, giving an empty or partial scan
  // rather than a failure.
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
    if (OfTheShelf(entry->path().filename().string())) names.push_back(entry->path());
  }
  // In a fixed order, so that equal replays go the same way on every start.
  std::sort(names.begin(), names.end());
  Scan scan;
  for (const std::filesystem::path& name : names) {
    // Non-regular entries and files that read_game_ rejects are skipped and stay on disk
    // untouched.
    if (!store_.IsRegularFile(name)) continue;
    if (const std::optional<KeptGame> game = read_game_(name)) {
      scan.replays.push_back(FoundReplay{*game, PlaceNamed(name)});
      // The two vectors are kept parallel, so the indices MatchToPlaces returns name files here.
      scan.files.push_back(name);
    }
  }
  return scan;
}

std::array<std::optional<std::filesystem::path>, kHiScoreCount> ReplayShelf::Locate(const HiScoreTable& ranking) {
  const Scan scan = ScanShelf();
  const PlaceReplays matched = MatchToPlaces(ranking, scan.replays);
  std::vector<std::filesystem::path> matched_files;
  for (const auto& index : matched) {
    if (index) matched_files.push_back(scan.files[*index]);
  }
  std::array<std::optional<std::filesystem::path>, kHiScoreCount> located;
  for (int place = 0; place < kHiScoreCount; ++place) {
    if (matched[place]) {
      located[place] = scan.files[*matched[place]];
    } else if (store_.IsRegularFile(PathOf(place)) && !Contains(matched_files, PathOf(place))) {
      located[place] = PathOf(place);
    }
  }
  return located;
}

std::vector<ShelfMove> ReplayShelf::WithOthersAside(const std::vector<ShelfMove>& moves) const {
  // Names the moves themselves vacate need nothing moved aside, since their files leave anyway.
  std::vector<std::filesystem::path> leaving;
  for (const ShelfMove& move : moves) leaving.push_back(move.from);
  std::vector<ShelfMove> aside;
  std::vector<std::filesystem::path> aside_names;
  for (const ShelfMove& move : moves) {
    std::error_code ignored;
    // A move with no target frees no name. symlink_status counts even a dangling link as present,
    // so that link is moved aside too.
    if (move.to.empty() || Contains(leaving, move.to) ||
        !std::filesystem::exists(std::filesystem::symlink_status(move.to, ignored))) {
      continue;
    }
    // The aside names picked so far in this call are passed to FreeName along with the folder and
    // stem.
    aside_names.push_back(FreeName(folder_, kAsideStem, aside_names));
    aside.push_back(ShelfMove{move.to, aside_names.back()});
  }
  // The aside moves come first, so occupants leave before the replays take their names.
  aside.insert(aside.end(), moves.begin(), moves.end());
  return aside;
}

std::optional<std::string> ReplayShelf::Heal(const HiScoreTable& ranking) {
  const Scan scan = ScanShelf();
  const PlaceReplays matched = MatchToPlaces(ranking, scan.replays);
  std::vector<ShelfMove> moves;
  for (int place = 0; place < kHiScoreCount; ++place) {
    // Only replays not already under their place's name move.
    if (matched[place] && scan.files[*matched[place]] != PathOf(place)) {
      moves.push_back(ShelfMove{scan.files[*matched[place]], PathOf(place)});
    }
  }
  if (const auto failure = MoveAllOrNone(store_, folder_, WithOthersAside(moves))) {
    return "the replay \"" + failure->file.string() +
           "\" could not be moved to its place: " + failure->reason.message();
  }
  return std::nullopt;
}

std::optional<std::string> ReplayShelf::Insert(const HiScoreTable& before, int place,
                                               std::span<const std::uint8_t> replay) {
  // The folder is made first because the new replay is written into it.
  if (const auto error = store_.MakeFolders(folder_, kFolderMode)) return FailureText(folder_, error);
  const Scan scan = ScanShelf();
  const PlaceReplays matched = MatchToPlaces(before, scan.replays);
  std::vector<ShelfMove> moves;
  // The old tenth's leaves the ranking; the rest go to the places of their
  // scores, from the bottom up.
  if (matched[kLastPlace]) moves.push_back(ShelfMove{scan.files[*matched[kLastPlace]], {}});
  for (int from = kLastPlace - 1; from >= 0; --from) {
    // Places at or below the new one shift down by one: inserting at place 2 sends its replay to
    // place-4.tvr, while a misnamed place-1 replay just returns to place-2.tvr.
    const int to = from >= place ? from + 1 : from;
    if (matched[from] && scan.files[*matched[from]] != PathOf(to)) {
      moves.push_back(ShelfMove{scan.files[*matched[from]], PathOf(to)});
    }
  }
  // The new replay is written beside them first, and moved to its place with them.
  std::optional<std::string> write_failure;
  std::filesystem::path written;
  // With an empty replay, the others still move and the new place is left without a file.
  if (!replay.empty()) {
    written = FreeName(folder_, kMovingStem, {});
    if (const auto error = WriteWholeFile(store_, written, replay, kFileMode, false)) {
      // The failure is reported under the place's name, and the other replays still move so the
      // shelf follows the ranking.
      write_failure = FailureText(PathOf(place), error);
    } else {
      moves.push_back(ShelfMove{written, PathOf(place)});
    }
  }
  if (const auto failure = MoveAllOrNone(store_, folder_, WithOthersAside(moves))) {
    // When the moves fail, the new replay written under the moving- name is removed rather than
    // left on the shelf unplaced.
    if (!write_failure && !written.empty()) store_.Remove(written);
    return FailureText(failure->file, failure->reason);
  }
  // Only reached once the moves succeeded, so the write failure, if any, is the only thing left to
  // report.
  return write_failure;
}

}  // namespace tarvolix
