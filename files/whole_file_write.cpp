/*
 * Builds an atomic replace from FileStore calls: temporary file, write, mode, sync, close, rename,
 * then a sync of the folder.
 */
#include "files/whole_file_write.h"

#include <string>

#include "files/file_store.h"

namespace tarvolix {

std::error_code WriteWholeFile(FileStore& store, const std::filesystem::path& target,
                               std::span<const std::uint8_t> contents, unsigned mode, bool replace) {
  const auto folder = target.parent_path();
  // For the target /d/save.dat the temporary file is made in /d with the prefix .save.dat.
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += '.';
  const TempFile temp = store.CreateTemporary(folder, prefix);
  if (temp.error) return temp.error;
  std::error_code error = store.Write(temp.handle, contents);
  if (!error) error = store.SetMode(temp.handle, mode);
  if (!error) error = store.Sync(temp.handle);
  // Close runs even after a failed step, so the handle is always released; the earliest error is
  // kept.
  const std::error_code close_error = store.Close(temp.handle);
  if (!error) error = close_error;
  if (!error) error = store.Rename(temp.path, target, replace);
  if (error) {
    // On any failure the temporary file is removed and its own error is ignored.
    store.Remove(temp.path);
    return error;
  }
  return store.SyncFolder(folder);
}

}  // namespace tarvolix
