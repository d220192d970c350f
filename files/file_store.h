#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace tarvolix {

// What reading a file gave: the bytes got before any error, and the file's permission bits.
struct FileRead {
  std::vector<std::uint8_t> bytes;
  unsigned mode = 0;
  std::error_code error;
};

// A temporary file created for writing, open until closed.
struct TempFile {
  int handle = -1;
  std::filesystem::path path;
  std::error_code error;
};

// The few file operations the ranking file and the replays need. The ranking
// builds its safe rewrite from these steps, so a test can make any one of them fail.
class FileStore {
 public:
  virtual ~FileStore() = default;

  // True only for a regular file (links followed): a folder or a dangling link is no file.
  virtual bool IsRegularFile(const std::filesystem::path& path) = 0;

  // Where a symbolic link points, as written in the link; none when the path is no link.
  virtual std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) = 0;

  // Reads a regular file from its start, at most max_bytes. Anything else is
  // refused: a folder with is_a_directory, a pipe or a device with invalid_argument.
  virtual FileRead Read(const std::filesystem::path& path, std::size_t max_bytes) = 0;

  // Creates a new file with a fresh, unguessable name starting with the prefix in the folder.
  virtual TempFile CreateTemporary(const std::filesystem::path& folder, const std::string& prefix) = 0;

  // Writes all the bytes, carrying on after short writes.
  virtual std::error_code Write(int handle, std::span<const std::uint8_t> bytes) = 0;
  virtual std::error_code SetMode(int handle, unsigned mode) = 0;
  virtual std::error_code Sync(int handle) = 0;
  virtual std::error_code Close(int handle) = 0;

  // Moves the file to its new name in one step. Without replace it never
  // takes the place of anything already there.
  virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) = 0;

  // Makes a rename in the folder survive a power cut.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;

  virtual std::error_code Remove(const std::filesystem::path& path) = 0;

  // Whether the player may write the file, or make files in the folder, judged
  // as opening it would judge (the effective user and groups): none when so,
  // else the reason.
  virtual std::error_code WriteAccess(const std::filesystem::path& path) = 0;

  // Makes the folder and the missing folders above it (those with the usual
  // mode); only the folder itself gets the mode given. A folder already there
  // is left as it is.
  virtual std::error_code MakeFolders(const std::filesystem::path& folder, unsigned mode) = 0;

  // Writes the bytes over the start of an existing file in one call and syncs
  // them to disk; the file keeps its place, its length beyond them and its bytes after them.
  virtual std::error_code WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace tarvolix
