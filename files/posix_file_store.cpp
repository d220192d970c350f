#include "files/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvolix {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr unsigned kPermissionBits = 07777;

std::error_code LastError() { return {errno, std::generic_category()}; }

// An empty folder part of a plain file name means the current folder.
std::string FolderName(const std::filesystem::path& folder) {
  return folder.empty() ? std::string(".") : folder.string();
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Without RENAME_NOREPLACE support in the file system a hard link gives the
// same promise; where neither exists, look first and rename.
std::error_code RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return LastError();
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return {};
  }
  if (errno != EPERM && errno != ENOTSUP) return LastError();
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return std::make_error_code(std::errc::file_exists);
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return LastError();
}

// Writes all the bytes at the offset, carrying on after short writes.
std::error_code WriteAt(int handle, std::span<const std::uint8_t> bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(handle, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += written;
  }
  return {};
}

}  // namespace

bool PosixFileStore::IsRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::filesystem::path> PosixFileStore::LinkTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return std::nullopt;
  auto target = std::filesystem::read_symlink(path, error);
  if (error) return std::nullopt;
  return target;
}

FileRead PosixFileStore::Read(const std::filesystem::path& path, std::size_t max_bytes) {
  FileRead result;
  // Non-blocking, so that a pipe planted at the path cannot stall the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = LastError();
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = LastError();
  } else if (S_ISDIR(info.st_mode)) {
    result.error = std::make_error_code(std::errc::is_a_directory);
  } else if (!S_ISREG(info.st_mode)) {
    result.error = std::make_error_code(std::errc::invalid_argument);
  } else {
    result.mode = info.st_mode & kPermissionBits;
    while (result.bytes.size() < max_bytes) {
      const std::size_t had = result.bytes.size();
      const std::size_t want = std::min(kReadChunk, max_bytes - had);
      result.bytes.resize(had + want);
      const ssize_t got = ::read(fd, result.bytes.data() + had, want);
      if (got < 0 && errno == EINTR) {
        result.bytes.resize(had);
        continue;
      }
      if (got < 0) result.error = LastError();
      result.bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got <= 0) break;
    }
  }
  ::close(fd);
  return result;
}

TempFile PosixFileStore::CreateTemporary(const std::filesystem::path& folder, const std::string& prefix) {
  TempFile result;
  std::string name = (std::filesystem::path(FolderName(folder)) / (prefix + "XXXXXX")).string();
  result.handle = ::mkostemp(name.data(), O_CLOEXEC);
  if (result.handle < 0) {
    result.error = LastError();
    return result;
  }
  result.path = name;
  return result;
}

std::error_code PosixFileStore::Write(int handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code PosixFileStore::SetMode(int handle, unsigned mode) {
  if (::fchmod(handle, static_cast<mode_t>(mode)) != 0) return LastError();
  return {};
}

std::error_code PosixFileStore::Sync(int handle) {
  if (::fsync(handle) != 0) return LastError();
  return {};
}

std::error_code PosixFileStore::Close(int handle) {
  // On Linux the descriptor is gone even when close reports EINTR.
  if (::close(handle) != 0 && errno != EINTR) return LastError();
  return {};
}

std::error_code PosixFileStore::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                                       bool replace) {
  if (replace) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
  }
  const std::error_code error = RenameWithoutReplacing(from, to);
  // A folder in the file's place is the clearer reason to report.
  if (error == std::errc::file_exists && IsFolder(to)) return std::make_error_code(std::errc::is_a_directory);
  return error;
}

std::error_code PosixFileStore::SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(FolderName(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  // Some file systems cannot sync a folder at all; their renames are as safe as they get.
  if (::fsync(fd) != 0 && errno != EINVAL) error = LastError();
  ::close(fd);
  return error;
}

std::error_code PosixFileStore::Remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return LastError();
  return {};
}

std::error_code PosixFileStore::WriteAccess(const std::filesystem::path& path) {
  const std::string name = FolderName(path);
  // Making a file in a folder takes the right to search it as well.
  const int wanted = IsFolder(name) ? (W_OK | X_OK) : W_OK;
  if (::faccessat(AT_FDCWD, name.c_str(), wanted, AT_EACCESS) != 0) return LastError();
  return {};
}

std::error_code PosixFileStore::MakeFolders(const std::filesystem::path& folder, unsigned mode) {
  constexpr mode_t kUsualFolderMode = 0777;  // less the umask, as mkdir -p makes them
  std::vector<std::filesystem::path> parts;
  for (const auto& part : folder) {
    if (!part.empty()) parts.push_back(part);
  }
  std::filesystem::path made;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    made /= parts[i];
    const mode_t wanted = i + 1 == parts.size() ? static_cast<mode_t>(mode) : kUsualFolderMode;
    if (::mkdir(made.c_str(), wanted) == 0) continue;
    if (errno != EEXIST) return LastError();
    if (!IsFolder(made)) return std::make_error_code(std::errc::not_a_directory);
  }
  return {};
}

std::error_code PosixFileStore::WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // Neither creates nor truncates: only bytes already there are written over.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return LastError();
  std::error_code error;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = LastError();
  } else if (!S_ISREG(info.st_mode)) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    // A few dozen bytes over bytes already on disk go in one call.
    error = WriteAt(fd, bytes, 0);
    if (!error && ::fsync(fd) != 0) error = LastError();
  }
  const std::error_code close_error = Close(fd);
  return error ? error : close_error;
}

}  // namespace tarvolix
