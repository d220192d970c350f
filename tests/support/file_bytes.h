#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tarvolix::testing_support {

// A file's bytes as they are on disk; none for a file that cannot be read.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);

// Makes the file hold exactly these bytes.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tarvolix::testing_support
