#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/tools/art_picture.h"

namespace tarvolix::art {

// A source file split into lines, kept with its name so errors can say where they are.
struct SourceText {
  std::string name;
  std::vector<std::string> lines;

  // "name:line: message", line counted from 1.
  [[noreturn]] void Fail(std::size_t line_index, const std::string& message) const;
};

SourceText ReadSource(const std::filesystem::path& path);

// One printable character per colour, shared by every picture.
class Palette {
 public:
  void Add(char symbol, Rgb colour) { colours_[static_cast<unsigned char>(symbol)] = colour; }
  std::optional<Rgb> Find(char symbol) const;

 private:
  std::array<std::optional<Rgb>, 128> colours_{};
};

// Lines "<char> <red> <green> <blue> [name]"; '#' starts a comment line.
Palette ReadPalette(const SourceText& source);

// A fixed-height pixel font: 'X' is ink, '.' is not.
struct Glyph {
  int width = 0;
  std::vector<std::string> rows;
};

struct Font {
  int height = 0;
  int spacing = 1;  // blank columns between two glyphs
  std::map<char, Glyph> glyphs;
};

// "height <n>", "spacing <n>", then "glyph <char>" (or "glyph space") followed by
// <height> rows of 'X' and '.'.
Font ReadFont(const SourceText& source);

// Splits on blanks.
std::vector<std::string> Words(const std::string& line);
// A whole number, 0 or more; anything else fails at that line.
int Number(const SourceText& source, std::size_t line, const std::string& word);
// Skipped lines: empty, or starting with '#'.
bool IsBlankOrComment(const std::string& line);

}  // namespace tarvolix::art
