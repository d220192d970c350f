#pragma once

#include <string>
#include <string_view>

namespace tarvolix {

// A file's name in double quotes for a one-line message, the way C and a
// shell's $'...' write it: a line break as \n, a tab as \t, any other control
// character as \xHH, and a quote or a backslash after a backslash. Other
// bytes, UTF-8 included, stay as they are.
std::string QuotedFileName(std::string_view name);

}  // namespace tarvolix
