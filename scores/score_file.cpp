#include "scores/score_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/file_store.h"
#include "files/whole_file_read.h"
#include "files/whole_file_write.h"

namespace tarvolix {

namespace {

constexpr std::size_t kEntryBytes = 4;
constexpr std::size_t kTableBytes = kEntryBytes * kHiScoreCount;
constexpr unsigned kNewFileMode = 0644;
constexpr unsigned kModeMask = 0777;
constexpr std::string_view kReadOnlyReason = "The file is read-only";
// Beyond this many links in a row the path is taken as it stands and fails on its own.
constexpr int kMaxLinkHops = 40;

std::vector<std::uint8_t> EncodeTable(const HiScoreTable& table) {
  ByteWriter out;
  out.Reserve(kTableBytes);
  for (const std::int32_t entry : table) out.I32(entry);
  return out.Take();
}

// Decodes the first `count` entries of the bytes; the others stay 0.
HiScoreTable DecodeEntries(std::span<const std::uint8_t> bytes, std::size_t count) {
  HiScoreTable table{};
  ByteReader in(bytes);
  for (std::size_t i = 0; i < count; ++i) table[i] = in.I32();
  return table;
}

std::string FullPathText(const std::filesystem::path& path) {
  std::error_code error;
  const auto full = std::filesystem::absolute(path, error);
  return (error ? path : full).string();
}

std::string CreateFailureText(const std::filesystem::path& path, const std::error_code& reason) {
  return "The score ranking file \"" + FullPathText(path) + "\" could not be created: " + reason.message() +
         ". The game goes on with the ranking in memory.";
}

std::string SaveFailureText(const std::filesystem::path& path, const std::string& reason) {
  return "The score ranking could not be saved to \"" + FullPathText(path) + "\": " + reason +
         ". The game goes on with the ranking in memory.";
}

constexpr std::string_view kNoPlaceText =
    "The score ranking has no file: neither XDG_DATA_HOME nor HOME names a folder of the player's own for it. "
    "The game goes on with the ranking in memory.";

std::string SaveFailureText(const std::filesystem::path& path, const std::error_code& reason) {
  return SaveFailureText(path, reason.message());
}

// A file the player may not write is left alone, even where the folder would
// let a new file take its place.
std::string ReadOnlyText(const std::filesystem::path& path, const std::error_code& reason) {
  if (reason == std::errc::permission_denied) return SaveFailureText(path, std::string(kReadOnlyReason));
  return SaveFailureText(path, reason);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const auto folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

ScoreFile::ScoreFile(std::filesystem::path path, FileStore& store) : path_(std::move(path)), store_(store) {}

// Writes go to where a link points, so a linked ranking file stays linked.
std::filesystem::path ScoreFile::FollowLinks() const {
  std::filesystem::path current = path_;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    const auto target = store_.LinkTarget(current);
    if (!target) break;
    current = target->is_absolute() ? *target : current.parent_path() / *target;
  }
  return current;
}

RankingLoad ScoreFile::Load() {
  if (path_.empty()) {
    RankingLoad in_memory;
    in_memory.table.fill(kDefaultHiScore);
    in_memory.labels_ready = true;
    in_memory.error = std::string(kNoPlaceText);
    return in_memory;
  }
  const auto target = FollowLinks();
  if (!store_.IsRegularFile(target)) {
    RankingLoad created;
    created.table.fill(kDefaultHiScore);
    if (const auto error = WriteWholeFile(store_, target, EncodeTable(created.table), kNewFileMode, false)) {
      created.labels_ready = true;
      created.error = CreateFailureText(path_, error);
      return created;
    }
  }
  return ReadTable(target);
}

RankingLoad ScoreFile::ReadTable(const std::filesystem::path& target) {
  // Only the table is read; bytes beyond it are no concern of the ranking.
  WholeFileRead read = ReadWholeFile(store_, target, kTableBytes);
  RankingLoad result;
  if (read.error) {
    // Only whole entries were read before the failure.
    result.table = DecodeEntries(read.bytes, read.bytes.size() / kEntryBytes);
    return result;
  }
  // A short file reads as if zeros followed it.
  read.bytes.resize(kTableBytes);
  result.table = DecodeEntries(read.bytes, kHiScoreCount);
  result.labels_ready = true;
  return result;
}

std::optional<std::string> ScoreFile::Save(const HiScoreTable& table) {
  if (path_.empty()) return std::string(kNoPlaceText);
  const auto target = FollowLinks();
  if (store_.IsRegularFile(target)) {
    if (const auto denied = store_.WriteAccess(target)) return ReadOnlyText(path_, denied);
    // A shared ranking in a folder the player cannot write: no new file can
    // take its place, so its first bytes are written over.
    if (store_.WriteAccess(FolderOf(target))) return RewriteInPlace(target, table);
  }
  WholeFileRead current = ReadWholeFile(store_, target, std::numeric_limits<std::size_t>::max());
  unsigned mode = kNewFileMode;
  if (current.error == std::errc::no_such_file_or_directory) {
    current.bytes.clear();  // the file has gone: it is made again
  } else if (current.error) {
    return SaveFailureText(path_, current.error);
  } else {
    mode = current.mode & kModeMask;
  }
  if (current.bytes.size() < kTableBytes) current.bytes.resize(kTableBytes);
  const std::vector<std::uint8_t> encoded = EncodeTable(table);
  std::copy(encoded.begin(), encoded.end(), current.bytes.begin());
  if (const auto error = WriteWholeFile(store_, target, current.bytes, mode, true)) {
    return SaveFailureText(path_, error);
  }
  return std::nullopt;
}

std::optional<std::string> ScoreFile::RewriteInPlace(const std::filesystem::path& target, const HiScoreTable& table) {
  if (const auto error = store_.WriteInPlace(target, EncodeTable(table))) return SaveFailureText(path_, error);
  return std::nullopt;
}

std::filesystem::path ScoreFilePathIn(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  return folder / ScoreFile::kFileName;
}

}  // namespace tarvolix
