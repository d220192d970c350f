#include "replay_shelf.h"

#include "file_store.h"
#include "whole_file_write.h"

namespace tarvolix {

namespace {

constexpr unsigned kFolderMode = 0755;
constexpr unsigned kFileMode = 0644;

std::string FailureText(const std::filesystem::path& path, const std::error_code& reason) {
  return "the replay could not be saved to \"" + path.string() + "\": " + reason.message();
}

bool Missing(const std::error_code& error) { return error == std::errc::no_such_file_or_directory; }

}  // namespace

ReplayShelf::ReplayShelf(const std::filesystem::path& ranking_folder, FileStore& store)
    : folder_(ranking_folder / kFolderName), store_(store) {}

std::filesystem::path ReplayShelf::PathOf(int place) const {
  return folder_ / ("place-" + std::to_string(place + 1) + ".tvr");
}

std::array<bool, kHiScoreCount> ReplayShelf::Held() {
  std::array<bool, kHiScoreCount> held{};
  for (int place = 0; place < kHiScoreCount; ++place) held[place] = store_.IsRegularFile(PathOf(place));
  return held;
}

std::optional<std::string> ReplayShelf::Insert(int place, std::span<const std::uint8_t> replay) {
  if (const auto error = store_.MakeFolders(folder_, kFolderMode)) return FailureText(folder_, error);
  if (auto failure = MoveDownFrom(place)) return failure;
  const std::filesystem::path target = PathOf(place);
  if (replay.empty()) {
    // Only the tenth place can still hold a file here: the one leaving the ranking.
    if (const auto error = store_.Remove(target); error && !Missing(error)) return FailureText(target, error);
    return std::nullopt;
  }
  if (const auto error = WriteWholeFile(store_, target, replay, kFileMode, true)) return FailureText(target, error);
  return std::nullopt;
}

// From the bottom up, so no replay is overwritten before it has moved; a place
// without a replay leaves none below it either.
std::optional<std::string> ReplayShelf::MoveDownFrom(int place) {
  for (int from = kHiScoreCount - 2; from >= place; --from) {
    const std::filesystem::path source = PathOf(from);
    const std::filesystem::path destination = PathOf(from + 1);
    if (store_.IsRegularFile(source)) {
      if (const auto error = store_.Rename(source, destination, true)) return FailureText(source, error);
    } else if (const auto error = store_.Remove(destination); error && !Missing(error)) {
      return FailureText(destination, error);
    }
  }
  return std::nullopt;
}

}  // namespace tarvolix
