#include "scores/ranking_location.h"

#include <string_view>

#include "files/file_store.h"
#include "scores/score_file.h"

namespace tarvolix {

namespace {

constexpr std::string_view kProgramDataFolder = "tarvolix";
constexpr unsigned kPrivateFolderMode = 0700;

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

bool IsBuildTree(const std::filesystem::path& program_folder, FileStore& store) {
  return store.IsRegularFile(program_folder / kBuildTreeMarker);
}

// A ranking already in the folder that the player may write over.
bool HoldsWritableRanking(const std::filesystem::path& folder, FileStore& store) {
  const auto file = ScoreFilePathIn(folder);
  return store.IsRegularFile(file) && !store.WriteAccess(file);
}

// Saves beside the program can succeed: the ranking there can be written
// over, or, in a build tree, a new one can be made there.
bool ProgramFolderKeepsTheRanking(const std::filesystem::path& program_folder, FileStore& store) {
  if (HoldsWritableRanking(program_folder, store)) return true;
  return IsBuildTree(program_folder, store) && !store.WriteAccess(program_folder);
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

RankingFolder ChooseRankingFolder(const RankingPlaces& places, FileStore& store) {
  if (ProgramFolderKeepsTheRanking(places.program_folder, store)) return {places.program_folder, {}};
  if (HoldsWritableRanking(places.shared_folder, store)) return {places.shared_folder, {}};
  if (places.player_data_folder) {
    return {*places.player_data_folder, store.MakeFolders(*places.player_data_folder, kPrivateFolderMode)};
  }
  if (IsBuildTree(places.program_folder, store)) return {places.program_folder, {}};
  return {};
}

}  // namespace tarvolix
