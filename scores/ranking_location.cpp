#include "ranking_location.h"

#include <string_view>

#include "file_store.h"
#include "score_file.h"

namespace tarvolix {

namespace {

constexpr std::string_view kProgramDataFolder = "tarvolix";
constexpr unsigned kPrivateFolderMode = 0700;

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// Saves beside the program can succeed: a new file can be made there, or the
// one already there can be written over in place.
bool ProgramFolderCanKeepTheRanking(const std::filesystem::path& program_folder, FileStore& store) {
  if (!store.WriteAccess(program_folder)) return true;
  const auto file = ScoreFilePathIn(program_folder);
  return store.IsRegularFile(file) && !store.WriteAccess(file);
}

}  // namespace

std::optional<std::filesystem::path> PlayerDataFolder(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the rules say.
  if (IsSet(xdg_data_home) && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / kProgramDataFolder;
  }
  if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / kProgramDataFolder;
  return std::nullopt;
}

RankingFolder ChooseRankingFolder(const std::filesystem::path& program_folder,
                                  const std::optional<std::filesystem::path>& player_data_folder, FileStore& store) {
  if (!player_data_folder || ProgramFolderCanKeepTheRanking(program_folder, store)) return {program_folder, {}};
  return {*player_data_folder, store.MakeFolders(*player_data_folder, kPrivateFolderMode)};
}

}  // namespace tarvolix
