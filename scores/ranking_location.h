#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace tarvolix {

class FileStore;

// A file of this name beside the program marks a build tree. The build writes
// it (game/CMakeLists.txt) and no install copies it, so a copy without it is
// an installed one.
inline constexpr const char* kBuildTreeMarker = "tarvolix.build-tree";

// Where an administrator may set up a ranking shared by all players.
inline constexpr const char* kSharedRankingFolder = "/var/games/tarvolix";

// The folder of the program's own data in the player's data folder, by the
// XDG base-directory rules: $XDG_DATA_HOME/tarvolix when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/tarvolix; none without either.
// Each argument is the variable's value, or null when it is not set.
std::optional<std::filesystem::path> PlayerDataFolder(const char* xdg_data_home, const char* home);

// The places the ranking may live, in the order they are tried.
struct RankingPlaces {
  std::filesystem::path program_folder;
  // A shared ranking's folder (kSharedRankingFolder outside the tests).
  std::filesystem::path shared_folder;
  std::optional<std::filesystem::path> player_data_folder;
};

// The folder the ranking file lives in, and why it may not be usable.
struct RankingFolder {
  // Empty when there is no place at all: the ranking lives in memory only.
  std::filesystem::path folder;
  // Set when the player's data folder was chosen but could not be made.
  std::error_code error;
};

// Where "High.rcd" lives, the first of:
// - beside the program, when a "High.rcd" there may be written; in a build
//   tree also when a new one can be made there (the first start makes it);
//   an installed copy never makes a file beside itself, whoever runs it;
// - the shared folder, when a "High.rcd" there may be written;
// - the player's data folder, made with mode 0700 when missing.
// Without a data folder a build tree keeps the program's folder, where a save
// reports why it failed; an installed copy has no place.
RankingFolder ChooseRankingFolder(const RankingPlaces& places, FileStore& store);

}  // namespace tarvolix
