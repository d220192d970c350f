#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace tarvolix {

class FileStore;

// Writes the whole contents to a fresh temporary file beside the target and
// renames it into place, so the target holds either its old or its new
// contents, whenever the program or the machine stops. Without replace an
// existing target is left alone and the write fails.
std::error_code WriteWholeFile(FileStore& store, const std::filesystem::path& target,
                               std::span<const std::uint8_t> contents, unsigned mode, bool replace);

}  // namespace tarvolix
