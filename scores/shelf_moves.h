#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace tarvolix {

class FileStore;

// A file that takes another name in its folder, or leaves it (no destination).
struct ShelfMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

// The file that could not move, and why.
struct MoveFailure {
  std::filesystem::path file;
  std::error_code reason;
};

// A name "<stem>N.tvr" in the folder, the lowest N from 1 that nothing has
// and that is not reserved.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem,
                               const std::vector<std::filesystem::path>& reserved);

// Makes all the moves or none: every file first goes to a free name
// "moving-N.tvr", then to its new name, never over another file, so that
// files may trade names. When a rename fails, the renames done are undone
// in reverse order. The files that leave are removed only once all the rest
// have moved.
std::optional<MoveFailure> MoveAllOrNone(FileStore& store, const std::filesystem::path& folder,
                                         std::span<const ShelfMove> moves);

}  // namespace tarvolix
