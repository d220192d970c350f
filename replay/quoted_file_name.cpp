/*
 * Builds a double-quoted copy of a file name byte by byte. NeedsEscape picks out the bytes to
 * escape, and AppendEscaped writes them.
 */
#include "replay/quoted_file_name.h"

#include <array>

namespace tarvolix {

namespace {

constexpr unsigned char kControlLimit = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  out += "\\x";
  // The high nibble comes first, then the low one, in lowercase: the byte 0x1B becomes \x1b.
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xFU];
}

bool NeedsEscape(char c) {
  // The byte is compared as unsigned, so bytes from 0x80 up, as in UTF-8, pass through unescaped.
  const auto byte = static_cast<unsigned char>(c);
  return byte < kControlLimit || byte == kDelete || c == '"' || c == '\\';
}

}  // namespace

std::string QuotedFileName(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (NeedsEscape(c)) {
      AppendEscaped(quoted, c);
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

}  // namespace tarvolix
