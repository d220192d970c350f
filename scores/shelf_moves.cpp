/*
 * Renames a group of files in one folder as a unit: every file is first parked under a fresh
 * "moving-N.tvr" name, then moved from its parking name to its destination, and files with no
 * destination are removed only at the end. Parking first lets two files swap names without either
 * rename landing on an existing file. DoneRenames records each rename that succeeds, so a failure
 * in either pass can be rolled back in reverse order and the folder is left as it was. FreeName
 * supplies the parking names.
 */
#include "scores/shelf_moves.h"

#include <algorithm>
#include <utility>

#include "files/file_store.h"

namespace tarvolix {

namespace {

// Parking names come out as moving-1.tvr, moving-2.tvr and so on, the lowest free number first.
constexpr const char* kParkingStem = "moving-";

// The renames done so far, to be undone when a later one fails.
class DoneRenames {
 public:
  explicit DoneRenames(FileStore& store) : store_(store) {}

  // Only a rename that succeeds is recorded, so Undo reverses exactly what happened and nothing
  // more.
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::error_code error = store_.Rename(from, to, false);
    if (!error) done_.emplace_back(from, to);
    return error;
  }

  // Newest first: a→moving-1 followed by moving-1→b is undone as b→moving-1, then moving-1→a.
  // Errors while undoing are ignored, and the list is cleared, so a second Undo does nothing.
  void Undo() {
    for (auto rename = done_.rbegin(); rename != done_.rend(); ++rename) {
      store_.Rename(rename->second, rename->first, false);
    }
    done_.clear();
  }

 private:
  FileStore& store_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> done_;
};

}  // namespace

std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem,
                               const std::vector<std::filesystem::path>& reserved) {
  for (int number = 1;; ++number) {
    const std::filesystem::path name = folder / (stem + std::to_string(number) + ".tvr");
    std::error_code ignored;
    // symlink_status counts a dangling link as taken. If reading the status fails, the name counts
    // as free, because exists is false for an unknown status.
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ignored))) continue;
    // Also skips names already handed out in this run, even when nothing is on disk under them
    // yet.
    if (std::find(reserved.begin(), reserved.end(), name) != reserved.end()) continue;
    return name;
  }
}

std::optional<MoveFailure> MoveAllOrNone(FileStore& store, const std::filesystem::path& folder,
                                         std::span<const ShelfMove> moves) {
  // Nothing to move: no renames, and the folder is not synced.
  if (moves.empty()) return std::nullopt;
  DoneRenames renames(store);
  std::vector<std::filesystem::path> parked;
  for (const ShelfMove& move : moves) {
    // parked grows in step with moves, so parked[i] is always the parking name of moves[i].
    parked.push_back(FreeName(folder, kParkingStem, parked));
    if (const auto error = renames.Rename(move.from, parked.back())) {
      renames.Undo();
      return MoveFailure{move.from, error};
    }
  }
  for (std::size_t i = 0; i < moves.size(); ++i) {
    // A file with no destination stays parked until every other file has moved.
    if (moves[i].to.empty()) continue;
    if (const auto error = renames.Rename(parked[i], moves[i].to)) {
      renames.Undo();
      return MoveFailure{moves[i].to, error};
    }
  }
  // A file that stays for want of removing is found again as one of no place.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].to.empty()) store.Remove(parked[i]);
  }
  store.SyncFolder(folder);
  return std::nullopt;
}

}  // namespace tarvolix
