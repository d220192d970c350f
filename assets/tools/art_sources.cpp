/*
 * Reads the plain-text art sources into memory: a file becomes a SourceText of lines, from which
 * the palette (one character per colour) and the pixel font are parsed. Every parser skips blank
 * and '#' lines, splits the rest with Words and reads numbers through Number. Any bad line ends
 * the run with an exception whose text begins "name:line:", built by SourceText::Fail.
 */
#include "assets/tools/art_sources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarvolix::art {

// The stored index counts from 0, so one is added to match how an editor numbers lines.
void SourceText::Fail(std::size_t line_index, const std::string& message) const {
  throw std::runtime_error(name + ":" + std::to_string(line_index + 1) + ": " + message);
}

SourceText ReadSource(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  SourceText source{path.filename().string(), {}};
  std::string line;
  while (std::getline(in, line)) {
    // Drops the carriage return a file with CRLF line ends leaves on each line, so such files
    // parse like LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    source.lines.push_back(line);
  }
  return source;
}

std::optional<Rgb> Palette::Find(char symbol) const {
  // Casting to unsigned char keeps the index non-negative; any symbol past the table's end is
  // reported as absent rather than read.
  const auto index = static_cast<unsigned char>(symbol);
  if (index >= colours_.size()) return std::nullopt;
  return colours_[index];
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool IsBlankOrComment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

// Rejects anything that is not entirely digits of a non-negative value: "12a" stops stoi after 2
// of 3 characters, "-3" fails on the sign check, and text stoi cannot read at all is caught and
// marked as nothing used.
int Number(const SourceText& source, std::size_t line, const std::string& word) {
  std::size_t used = 0;
  int value = -1;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != word.size() || value < 0) source.Fail(line, "whole number expected, got '" + word + "'");
  return value;
}

namespace {

std::uint8_t Channel(const SourceText& source, std::size_t line, const std::string& word) {
  const int value = Number(source, line, word);
  if (value > 255) source.Fail(line, "colour channel above 255: " + word);
  return static_cast<std::uint8_t>(value);
}

}  // namespace

Palette ReadPalette(const SourceText& source) {
  Palette palette;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    if (IsBlankOrComment(source.lines[i])) continue;
    const auto words = Words(source.lines[i]);
    // A fifth word and any after it, the colour's name, are allowed and ignored.
    if (words.size() < 4 || words[0].size() != 1) source.Fail(i, "expected '<char> <red> <green> <blue>'");
    // The duplicate check has to come before Add, which would otherwise overwrite the first
    // definition silently.
    if (palette.Find(words[0][0])) source.Fail(i, "colour '" + words[0] + "' defined twice");
    palette.Add(words[0][0],
                Rgb{Channel(source, i, words[1]), Channel(source, i, words[2]), Channel(source, i, words[3])});
  }
  return palette;
}

Font ReadFont(const SourceText& source) {
  Font font;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    if (IsBlankOrComment(source.lines[i])) continue;
    const auto words = Words(source.lines[i]);
    // A later height or spacing line replaces the earlier value; glyphs already read keep the
    // number of rows they were read with.
    if (words.size() == 2 && words[0] == "height") {
      font.height = Number(source, i, words[1]);
    } else if (words.size() == 2 && words[0] == "spacing") {
      font.spacing = Number(source, i, words[1]);
    } else if (words.size() == 2 && words[0] == "glyph") {
      // The row count of each glyph is the font height, so it must be known when the glyph starts;
      // an explicit "height 0" fails here too.
      if (font.height == 0) source.Fail(i, "'height' must come before the first glyph");
      const char symbol = words[1] == "space" ? ' ' : words[1][0];
      if (words[1] != "space" && words[1].size() != 1) source.Fail(i, "one character per glyph");
      Glyph glyph;
      for (int row = 0; row < font.height; ++row) {
        // Advances the outer loop's own index, so the glyph rows are used up here and never read
        // again as commands; running out reports the file's last line.
        if (++i >= source.lines.size()) source.Fail(i - 1, "glyph ends early");
        const std::string& text = source.lines[i];
        // The first row sets the glyph's width and every later row must match it.
        if (row == 0) glyph.width = static_cast<int>(text.size());
        if (static_cast<int>(text.size()) != glyph.width || text.find_first_not_of("X.") != std::string::npos) {
          source.Fail(i, "glyph rows must be equally long, of 'X' and '.'");
        }
        glyph.rows.push_back(text);
      }
      // A second glyph for the same character replaces the first.
      font.glyphs[symbol] = glyph;
    } else {
      source.Fail(i, "expected 'height', 'spacing' or 'glyph'");
    }
  }
  return font;
}

}  // namespace tarvolix::art
