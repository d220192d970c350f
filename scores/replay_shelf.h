#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scores/hi_score_table.h"
#include "scores/replay_matching.h"
#include "scores/shelf_moves.h"

namespace tarvolix {

class FileStore;

// The game a replay file holds; none when the file is no replay.
using GameReader = std::function<std::optional<KeptGame>(const std::filesystem::path&)>;

// The replays of the ranking's games: a folder "replays" beside the ranking
// file, one file per place, "place-1.tvr" to "place-10.tvr". They move down
// the places as their scores do; the ranking file itself knows nothing of
// them, so a replay belongs to the place of the score stored in it.
class ReplayShelf {
 public:
  static constexpr const char* kFolderName = "replays";

  // The store must outlive the shelf.
  ReplayShelf(const std::filesystem::path& ranking_folder, FileStore& store, GameReader read_game);

  // The file of a place, 0 for the best.
  std::filesystem::path PathOf(int place) const;

  // The file each place of the ranking shows: the replay of a game of its
  // score wherever it lies on the shelf; else the file named for the place,
  // unless it is another place's replay; else none.
  std::array<std::optional<std::filesystem::path>, kHiScoreCount> Locate(const HiScoreTable& ranking);

  // Gives every replay the name of the place whose score it matches, all the
  // renames or none: a crash, a failed move or a copy may have left it under
  // another. A replay of no place keeps its name unless a place's replay
  // needs it, and then moves aside to "unmatched-N.tvr"; nothing is removed.
  // Returns a message naming the file and the reason when it could not.
  std::optional<std::string> Heal(const HiScoreTable& ranking);

  // The game has entered the ranking (as it was before) at the place: the
  // replays from there on move down one place, the tenth's goes, and the new
  // replay takes the place (none when empty). All the moves are made or none;
  // when they cannot be, the new replay is not kept either. Returns a message
  // naming the file and the reason when the shelf could not follow the
  // ranking; the ranking is saved regardless.
  std::optional<std::string> Insert(const HiScoreTable& before, int place, std::span<const std::uint8_t> replay);

 private:
  // The replays on the shelf, and the file of each.
  struct Scan {
    std::vector<FoundReplay> replays;
    std::vector<std::filesystem::path> files;
  };

  Scan ScanShelf();
  std::optional<int> PlaceNamed(const std::filesystem::path& file) const;
  // The moves, after moving aside whatever has a name one of them takes.
  std::vector<ShelfMove> WithOthersAside(const std::vector<ShelfMove>& moves) const;

  std::filesystem::path folder_;
  FileStore& store_;
  GameReader read_game_;
};

}  // namespace tarvolix
