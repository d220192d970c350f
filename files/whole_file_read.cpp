/*
 * Wraps a bounded FileStore::Read, asking one byte past the limit so that a longer file can be
 * flagged without reading it all.
 */
#include "files/whole_file_read.h"

#include <limits>
#include <utility>

#include "files/file_store.h"

namespace tarvolix {

WholeFileRead ReadWholeFile(FileStore& store, const std::filesystem::path& path, std::size_t max_bytes) {
  // One byte more than the most asked for tells a longer file.
  const bool can_look_beyond = max_bytes < std::numeric_limits<std::size_t>::max();
  // With max_bytes 100 it asks for 101; if 101 come back, they are cut to 100 and longer is set.
  // At the size_t maximum no extra byte is asked, so longer stays false.
  FileRead read = store.Read(path, can_look_beyond ? max_bytes + 1 : max_bytes);
  WholeFileRead result;
  result.mode = read.mode;
  result.error = read.error;
  // Only these two errors mark a non-regular file; any other error leaves not_a_file false.
  result.not_a_file = read.error == std::errc::is_a_directory || read.error == std::errc::invalid_argument;
  if (read.bytes.size() > max_bytes) {
    read.bytes.resize(max_bytes);
    result.longer = true;
  }
  result.bytes = std::move(read.bytes);
  return result;
}

}  // namespace tarvolix
