#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace tarvolix {

class FileStore;

// The folder of the program's own data in the player's data folder, by the
// XDG base-directory rules: $XDG_DATA_HOME/tarvolix when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/tarvolix; none without either.
// Each argument is the variable's value, or null when it is not set.
std::optional<std::filesystem::path> PlayerDataFolder(const char* xdg_data_home, const char* home);

// The folder the ranking file lives in, and why it may not be usable.
struct RankingFolder {
  std::filesystem::path folder;
  // Set when the player's data folder was chosen but could not be made.
  std::error_code error;
};

// Where "High.rcd" lives. Beside the program while that can work: its folder
// can be written, or a "High.rcd" already there can. Otherwise (an installed
// program, whose folder belongs to the system) in the player's data folder,
// made with mode 0700 when missing. Without a data folder the program's
// folder stays the place, and a save there reports why it failed.
RankingFolder ChooseRankingFolder(const std::filesystem::path& program_folder,
                                  const std::optional<std::filesystem::path>& player_data_folder, FileStore& store);

}  // namespace tarvolix
