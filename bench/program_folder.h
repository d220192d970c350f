#pragma once

#include <filesystem>

namespace tarvolix {

// A fresh folder in the temporary directory, named after the prefix, for a
// bench's own copy of the window: its ranking file is the program's default
// one and its settings are the bench's. Ends the bench when none can be made.
std::filesystem::path MakeProgramFolder(const char* prefix);

}  // namespace tarvolix
