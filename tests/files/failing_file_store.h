/*
 * Wraps the real POSIX file store for tests so that one chosen storage step fails with a chosen
 * error, and chosen paths are refused write access. Each override forwards to the real store
 * unless its step is the failing one. Write and WriteInPlace first write half the bytes, Read
 * keeps only a set number of bytes, and Close really closes before reporting the error, so a test
 * sees what a real failure leaves behind. The store is set up through its constructor and setters
 * before the code under test gets it.
 */
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "files/posix_file_store.h"

namespace tarvolix::testing_support {

// These are the failable steps, one per overridden method. IsRegularFile, LinkTarget and Remove
// always pass through, and WriteAccess is failed only by path.
enum class StoreStep {
  kRead,
  kCreateTemporary,
  kWrite,
  kSetMode,
  kSync,
  kClose,
  kRename,
  kSyncFolder,
  kMakeFolders,
  kWriteInPlace
};

// Gives a step's name for test messages; "?" is returned only for a value outside the enum.
inline const char* StepName(StoreStep step) {
  switch (step) {
    case StoreStep::kRead: return "Read";
    case StoreStep::kCreateTemporary: return "CreateTemporary";
    case StoreStep::kWrite: return "Write";
    case StoreStep::kSetMode: return "SetMode";
    case StoreStep::kSync: return "Sync";
    case StoreStep::kClose: return "Close";
    case StoreStep::kRename: return "Rename";
    case StoreStep::kSyncFolder: return "SyncFolder";
    case StoreStep::kMakeFolders: return "MakeFolders";
    case StoreStep::kWriteInPlace: return "WriteInPlace";
  }
  return "?";
}

// The real store, except that one chosen step fails with a chosen error after
// doing what a real failure would leave behind (a half-written file, a read cut
// short), and that chosen paths are denied write access, which a test run as
// root could not arrange with permissions.
class FailingFileStore final : public FileStore {
 public:
  // With step_ left empty no step fails, so only denied paths behave differently from the real
  // store.
  FailingFileStore() = default;
  FailingFileStore(StoreStep step, std::errc error) : step_(step), error_(std::make_error_code(error)) {}

  void DenyWriteAccess(const std::filesystem::path& path, std::errc reason = std::errc::permission_denied) {
    // A later call for the same path replaces its reason. Paths are matched exactly as given, so
    // another spelling of the same file is not denied.
    denied_[path] = std::make_error_code(reason);
  }

  // Only the call of the step with this number (1 for the first) fails; the
  // others, before and after it, do what the real store does.
  void FailOnlyCall(int number) { only_call_ = number; }

  // How many bytes a failing read delivers before its error.
  void SetBytesBeforeReadError(std::size_t count) { bytes_before_read_error_ = count; }

  bool IsRegularFile(const std::filesystem::path& path) override { return real_.IsRegularFile(path); }
  std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) override {
    return real_.LinkTarget(path);
  }
  FileRead Read(const std::filesystem::path& path, std::size_t max_bytes) override {
    FileRead read = real_.Read(path, max_bytes);
    // Only a read that succeeded is cut short; a real error, such as a missing file, passes
    // through unchanged. With the default count of 0, the failing read delivers no bytes.
    if (step_ == StoreStep::kRead && !read.error) {
      read.bytes.resize(std::min(read.bytes.size(), bytes_before_read_error_));
      read.error = error_;
    }
    return read;
  }
  TempFile CreateTemporary(const std::filesystem::path& folder, const std::string& prefix) override {
    // No temporary file is created at all, so no handle exists to clean up.
    if (step_ == StoreStep::kCreateTemporary) return TempFile{-1, {}, error_};
    return real_.CreateTemporary(folder, prefix);
  }
  std::error_code Write(int handle, std::span<const std::uint8_t> bytes) override {
    if (step_ != StoreStep::kWrite) return real_.Write(handle, bytes);
    // Half the bytes, rounded down, reach the file before the error is returned; the real write's
    // own result is ignored.
    real_.Write(handle, bytes.first(bytes.size() / 2));
    return error_;
  }
  std::error_code SetMode(int handle, unsigned mode) override {
    return step_ == StoreStep::kSetMode ? error_ : real_.SetMode(handle, mode);
  }
  std::error_code Sync(int handle) override { return step_ == StoreStep::kSync ? error_ : real_.Sync(handle); }
  std::error_code Close(int handle) override {
    // The handle is closed for real first, so a failing Close leaves no descriptor open.
    const std::error_code closed = real_.Close(handle);
    return step_ == StoreStep::kClose ? error_ : closed;
  }
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) override {
    return Fails(StoreStep::kRename) ? error_ : real_.Rename(from, to, replace);
  }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    return step_ == StoreStep::kSyncFolder ? error_ : real_.SyncFolder(folder);
  }
  std::error_code Remove(const std::filesystem::path& path) override { return real_.Remove(path); }
  std::error_code WriteAccess(const std::filesystem::path& path) override {
    const auto denied = denied_.find(path);
    // A denied path returns its reason without asking the real store.
    return denied != denied_.end() ? denied->second : real_.WriteAccess(path);
  }
  std::error_code MakeFolders(const std::filesystem::path& folder, unsigned mode) override {
    return step_ == StoreStep::kMakeFolders ? error_ : real_.MakeFolders(folder, mode);
  }
  std::error_code WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override {
    if (step_ != StoreStep::kWriteInPlace) return real_.WriteInPlace(path, bytes);
    // As with Write, half of the bytes are really written before the error.
    real_.WriteInPlace(path, bytes.first(bytes.size() / 2));
    return error_;
  }

 private:
  // Counts calls of the failing step and decides whether this call fails. Every call fails when no
  // number is set; otherwise only the call whose count matches. Rename is the step that asks it.
  bool Fails(StoreStep step) {
    if (step_ != step) return false;
    ++calls_;
    return !only_call_ || calls_ == *only_call_;
  }

  PosixFileStore real_;
  // Empty means no step fails.
  std::optional<StoreStep> step_;
  std::error_code error_;
  std::map<std::filesystem::path, std::error_code> denied_;
  std::size_t bytes_before_read_error_ = 0;
  std::optional<int> only_call_;
  // Only calls of the failing step that go through Fails are counted.
  int calls_ = 0;
};

}  // namespace tarvolix::testing_support
