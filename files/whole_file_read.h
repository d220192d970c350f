#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tarvolix {

class FileStore;

// What reading a whole file gave.
struct WholeFileRead {
  // The file's bytes, at most the most asked for; after an error, those got before it.
  std::vector<std::uint8_t> bytes;
  unsigned mode = 0;        // the file's permission bits
  bool longer = false;      // the file holds more than the most asked for, which bytes holds
  bool not_a_file = false;  // a folder, a pipe, a device: no regular file (error says which)
  std::error_code error;    // why the file could not be read, or none
};

// Reads a regular file from its start, at most max_bytes of it, and tells
// whether more follow: the one way the ranking and the replays read a file.
WholeFileRead ReadWholeFile(FileStore& store, const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace tarvolix
