#pragma once

namespace tarvolix {

// The window's caption and the title of every message box.
constexpr const char* kProgramTitle = "Tarvolix";

}  // namespace tarvolix
