/*
 * Reads and writes whole files as raw bytes for the tests, in binary mode so no line-end
 * translation alters them.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace tarvolix::testing_support {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A stream that failed to open yields an empty range, so the vector comes back empty.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tarvolix::testing_support
