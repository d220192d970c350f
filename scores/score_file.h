#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scores/hi_score_table.h"

namespace tarvolix {

class FileStore;

// What loading the ranking at start-up found.
struct RankingLoad {
  HiScoreTable table{};       // entries read; the rest 0 (or ten defaults when the file was created)
  bool labels_ready = false;  // loading ran to its end: the labels show the table
  // Set when the file could not be created: a message naming the file and the
  // reason. The game goes on with the table in memory.
  std::optional<std::string> error;
};

// The ranking file "High.rcd": ten little-endian signed 32-bit entries, best
// first. Only the first 40 bytes are read or written; bytes beyond them stay.
class ScoreFile {
 public:
  static constexpr const char* kFileName = "High.rcd";

  // The store is the seam for the file system; it must outlive this object.
  // An empty path means the ranking has no place for its file: it lives in
  // memory only, loading gives the ten defaults and both report why.
  ScoreFile(std::filesystem::path path, FileStore& store);

  // Reads the table; a missing file is created with ten entries of 1000.
  RankingLoad Load();

  // Rewrites the first 40 bytes with the table. As a rule a new file is
  // renamed into its place, so the file is never torn; where the folder cannot
  // be written but the file can (a shared ranking), the 40 bytes are written
  // over in place in one call. A file the player may not write is left alone.
  // Returns a message naming the file and the reason when nothing was saved.
  std::optional<std::string> Save(const HiScoreTable& table);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path FollowLinks() const;
  RankingLoad ReadTable(const std::filesystem::path& target);
  std::optional<std::string> RewriteInPlace(const std::filesystem::path& target, const HiScoreTable& table);

  std::filesystem::path path_;
  FileStore& store_;
};

// The ranking file's path in the given folder (see ranking_location.h for
// which folder); empty for no folder.
std::filesystem::path ScoreFilePathIn(const std::filesystem::path& folder);

}  // namespace tarvolix
