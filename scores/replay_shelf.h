#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "hi_score_table.h"

namespace tarvolix {

class FileStore;

// The replays of the ranking's games: a folder "replays" beside the ranking
// file, one file per place, "place-1.tvr" to "place-10.tvr". They move down
// the places as their scores do; the ranking file itself knows nothing of them.
class ReplayShelf {
 public:
  static constexpr const char* kFolderName = "replays";

  // The store must outlive the shelf.
  ReplayShelf(const std::filesystem::path& ranking_folder, FileStore& store);

  // The file of a place, 0 for the best.
  std::filesystem::path PathOf(int place) const;

  // Which places have a replay file.
  std::array<bool, kHiScoreCount> Held();

  // A score has entered the ranking at the place: the replays from there on
  // move down one place, the tenth's goes, and the new replay takes the place
  // (none when empty). Returns a message naming the file and the reason when
  // the shelf could not follow the ranking; the ranking is saved regardless.
  std::optional<std::string> Insert(int place, std::span<const std::uint8_t> replay);

 private:
  std::optional<std::string> MoveDownFrom(int place);

  std::filesystem::path folder_;
  FileStore& store_;
};

}  // namespace tarvolix
