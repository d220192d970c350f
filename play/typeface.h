#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarvolix {

// One horizontal run of set pixels of a glyph, relative to the text's top left.
struct GlyphRun {
  int x = 0;
  int y = 0;
  int length = 0;
};

struct Glyph {
  std::vector<GlyphRun> runs;
  int advance = 0;
};

// The printable ASCII glyphs of one font size; other characters print as '?'.
struct GlyphSet {
  static constexpr char kFirst = ' ';
  static constexpr char kLast = '~';
  float points = 0;
  int line_height = 0;
  std::array<Glyph, kLast - kFirst + 1> glyphs;

  const Glyph& For(char character) const {
    if (character < kFirst || character > kLast) character = '?';
    return glyphs[character - kFirst];
  }
};

// The canvas's font, read from a font file the window chooses, rendered
// crisply (one bit per pixel) at 96 dots per inch. Glyphs are rasterised when a
// size is first asked for and kept, so printing allocates nothing.
class Typeface {
 public:
  // Opens the font file; throws std::runtime_error when it cannot.
  static std::unique_ptr<Typeface> Load(std::string font_file);

  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Rasterises the glyphs of a size unless that is done already.
  void Prepare(float points) const;
  // The glyphs of a size, rasterised first if need be.
  const GlyphSet& Glyphs(float points) const;

  const std::string& FilePath() const { return file_path_; }

 private:
  struct Library;
  Typeface(std::unique_ptr<Library> library, std::string file_path);
  GlyphSet Rasterise(float points) const;

  static constexpr int kMaxSizes = 8;
  std::unique_ptr<Library> library_;
  std::string file_path_;
  mutable std::array<GlyphSet, kMaxSizes> sizes_{};
  mutable int size_count_ = 0;
};

}  // namespace tarvolix
