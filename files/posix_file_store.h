/*
 * Implements each FileStore operation directly against the operating system, for callers that hold
 * it only through the FileStore interface, such as ReadWholeFile and WriteWholeFile. A file made
 * by CreateTemporary is then reached only by its integer handle through Write, SetMode, Sync and
 * Close, while the other calls work on paths.
 */
#pragma once

#include "files/file_store.h"

namespace tarvolix {

// The file store of the running program: plain POSIX calls on the real disk.
class PosixFileStore final : public FileStore {
 public:
  bool IsRegularFile(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) override;
  // Reads at most max_bytes; ReadWholeFile asks for one byte more to learn whether the file goes
  // on.
  FileRead Read(const std::filesystem::path& path, std::size_t max_bytes) override;
  TempFile CreateTemporary(const std::filesystem::path& folder, const std::string& prefix) override;
  std::error_code Write(int handle, std::span<const std::uint8_t> bytes) override;
  std::error_code SetMode(int handle, unsigned mode) override;
  std::error_code Sync(int handle) override;
  std::error_code Close(int handle) override;
  // Without replace an existing target makes the call fail and stays untouched.
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  std::error_code Remove(const std::filesystem::path& path) override;
  std::error_code WriteAccess(const std::filesystem::path& path) override;
  std::error_code MakeFolders(const std::filesystem::path& folder, unsigned mode) override;
  std::error_code WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override;
};

}  // namespace tarvolix
