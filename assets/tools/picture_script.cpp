/*
 * Paints pixel art from text scripts. ScriptPainter walks a script's lines and runs one command
 * per line, with picture_ holding the picture being built and line_ the current line, which grid
 * advances to use up its own rows. RenderArt reads the palette and font once, then runs the
 * scripts in kPictureScripts order, handing every script after the first the finished first
 * picture as the sheet its frame commands copy from. Every error, from a bad word to a pixel off
 * the picture, throws at the current line.
 */
#include "assets/tools/picture_script.h"

#include <stdexcept>
#include <string>

namespace tarvolix::art {

namespace {

// Paints one script into its picture; each command reads its own lines.
class ScriptPainter {
 public:
  ScriptPainter(const SourceText& script, const Palette& palette, const Font& font, const Picture* sheet)
      : script_(script), palette_(palette), font_(font), sheet_(sheet) {}

  // line_ is a member rather than a loop variable, so a command that reads further lines moves the
  // loop past them.
  Picture Run() {
    for (line_ = 0; line_ < script_.lines.size(); ++line_) {
      if (IsBlankOrComment(script_.lines[line_])) continue;
      RunCommand(Words(script_.lines[line_]));
    }
    // A script holding only blank and comment lines never starts a picture and is reported at its
    // first line.
    if (picture_.width == 0) script_.Fail(0, "no 'picture' line");
    return std::move(picture_);
  }

 private:
  void RunCommand(const std::vector<std::string>& words) {
    // words is never empty here, since blank lines were skipped before RunCommand.
    const std::string& command = words[0];
    // A width of 0 means StartPicture has not run yet, so only picture may come first; drawing
    // needs pixels to draw into.
    if (command != "picture" && picture_.width == 0) Fail("the first command must be 'picture'");
    if (command == "picture" && words.size() == 5) {
      StartPicture(words);
    } else if (command == "grid" && words.size() == 3) {
      PaintGrid(Number(script_, line_, words[1]), Number(script_, line_, words[2]));
    } else if (command == "dots" && words.size() >= 3) {
      PaintDots(words);
    } else if (command == "dotrow" && words.size() == 6) {
      // Example: "dotrow c 2 10 5 4" puts colour c at x = 2, 6 and 10 on row 5, stopping once x
      // passes 10.
      const Rgb colour = Colour(words[1]);
      const int step = Number(script_, line_, words[5]);
      // A step of 0 would never advance x.
      if (step == 0) Fail("a dotted line needs a step of 1 or more");
      const int y = Number(script_, line_, words[4]);
      for (int x = Number(script_, line_, words[2]); x <= Number(script_, line_, words[3]); x += step)
        Put(x, y, colour);
    } else if ((command == "text" || command == "text-right") && words.size() >= 5) {
      PaintText(command == "text-right", words);
    } else if (command == "frame" && words.size() == 4) {
      StampFrame(Number(script_, line_, words[1]), Number(script_, line_, words[2]), Number(script_, line_, words[3]));
    } else {
      Fail("unknown command or wrong number of words: '" + script_.lines[line_] + "'");
    }
  }

  void StartPicture(const std::vector<std::string>& words) {
    if (picture_.width != 0) Fail("a second 'picture' line");
    picture_.file_name = words[1];
    picture_.width = Number(script_, line_, words[2]);
    picture_.height = Number(script_, line_, words[3]);
    // Size 0 is refused because a width of 0 also marks a picture as not yet started.
    if (picture_.width == 0 || picture_.height == 0) Fail("a picture needs a size");
    picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * picture_.height, Colour(words[4]));
  }

  void PaintGrid(int left, int top) {
    // Each line after "grid" is one row, its characters painted left to right; a shorter line
    // leaves the rest of that row as it was.
    for (int row = 0;; ++row) {
      if (++line_ >= script_.lines.size()) Fail("grid without 'end'");
      const std::string& text = script_.lines[line_];
      // Only a line of exactly "end" stops the grid, with line_ left on it so Run continues after
      // it.
      if (text == "end") return;
      // Every character, a blank included, must be in the palette.
      for (std::size_t col = 0; col < text.size(); ++col)
        Put(left + static_cast<int>(col), top + row, Colour(text[col]));
    }
  }

  void PaintDots(const std::vector<std::string>& words) {
    const Rgb colour = Colour(words[1]);
    for (std::size_t i = 2; i < words.size(); ++i) {
      // Splits at the first comma: "3,7" paints (3, 7), and anything else in either half fails in
      // Number.
      const auto comma = words[i].find(',');
      if (comma == std::string::npos) Fail("dots are written x,y: '" + words[i] + "'");
      Put(Number(script_, line_, words[i].substr(0, comma)), Number(script_, line_, words[i].substr(comma + 1)),
          colour);
    }
  }

  void PaintText(bool right_aligned, const std::vector<std::string>& words) {
    int x = Number(script_, line_, words[1]);
    const int y = Number(script_, line_, words[2]);
    const Rgb colour = Colour(words[3]);
    const std::string text = TextAfterFourWords();
    // Moves the start left so the last inked column lands on x: text 11 columns wide at x = 50
    // starts at 40 and ends at 50.
    if (right_aligned) x -= TextWidth(text) - 1;
    for (const char symbol : text) {
      const Glyph& glyph = GlyphFor(symbol);
      for (int row = 0; row < font_.height; ++row) {
        for (int col = 0; col < glyph.width; ++col) {
          if (glyph.rows[row][col] == 'X') Put(x + col, y + row, colour);
        }
      }
      // The spacing follows every glyph, but only the inked columns are painted, so the gap is
      // left as it was.
      x += glyph.width + font_.spacing;
    }
  }

  void StampFrame(int frame, int left, int top) {
    if (sheet_ == nullptr) Fail("'frame' needs the finished sprite sheet");
    // Frame n spans columns n * 32 to n * 32 + 31; on a 320-wide sheet, frames 0 to 9 pass.
    if ((frame + 1) * kFrameSize > sheet_->width) Fail("no frame " + std::to_string(frame) + " on the sheet");
    for (int y = 0; y < kFrameSize; ++y) {
      for (int x = 0; x < kFrameSize; ++x) {
        const Rgb& colour = sheet_->At(frame * kFrameSize + x, y);
        // Key-green pixels are skipped, so what lies beneath shows through the frame.
        if (!(colour == kKeyGreen)) Put(left + x, top + y, colour);
      }
    }
  }

  // Skips the command, x, y and colour words but keeps the blanks inside the text: "text 1 2 c HI
  // THERE " gives "HI  THERE".
  std::string TextAfterFourWords() const {
    const std::string& text = script_.lines[line_];
    std::size_t at = 0;
    for (int word = 0; word < 4; ++word) {
      at = text.find_first_not_of(" \t", at);
      at = text.find_first_of(" \t", at);
    }
    const auto first = text.find_first_not_of(" \t", at);
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
  }

  int TextWidth(const std::string& text) {
    int width = 0;
    for (const char symbol : text) width += GlyphFor(symbol).width + font_.spacing;
    // Spacing falls between glyphs, not after the last: widths 3 and 3 with spacing 1 give 7.
    return width - font_.spacing;
  }

  const Glyph& GlyphFor(char symbol) {
    const auto found = font_.glyphs.find(symbol);
    if (found == font_.glyphs.end()) Fail(std::string("the font has no glyph '") + symbol + "'");
    return found->second;
  }

  Rgb Colour(char symbol) {
    const auto colour = palette_.Find(symbol);
    if (!colour) Fail(std::string("no colour '") + symbol + "' in the palette");
    return *colour;
  }

  Rgb Colour(const std::string& word) {
    if (word.size() != 1) Fail("a colour is one character, got '" + word + "'");
    return Colour(word[0]);
  }

  void Put(int x, int y, Rgb colour) {
    // Bounds are checked on every pixel; a script drawing past an edge fails rather than being
    // clipped.
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) {
      Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the picture");
    }
    picture_.At(x, y) = colour;
  }

  // Reports at line_, which a grid has moved to its current row.
  [[noreturn]] void Fail(const std::string& message) const { script_.Fail(line_, message); }

  const SourceText& script_;
  const Palette& palette_;
  const Font& font_;
  const Picture* sheet_;
  Picture picture_;
  std::size_t line_ = 0;
};

}  // namespace

Picture RenderScript(const SourceText& script, const Palette& palette, const Font& font, const Picture* sheet) {
  return ScriptPainter(script, palette, font, sheet).Run();
}

std::vector<Picture> RenderArt(const std::filesystem::path& art_dir) {
  const Palette palette = ReadPalette(ReadSource(art_dir / kPaletteFile));
  const Font font = ReadFont(ReadSource(art_dir / kFontFile));
  std::vector<Picture> pictures;
  // Reserving every slot up front means push_back never reallocates, so the sheet pointer taken
  // from the front stays valid.
  pictures.reserve(kPictureScripts.size());
  for (const char* name : kPictureScripts) {
    // The first script makes the sheet itself, so it gets null; every later script gets the first
    // picture.
    const Picture* sheet = pictures.empty() ? nullptr : &pictures.front();
    pictures.push_back(RenderScript(ReadSource(art_dir / name), palette, font, sheet));
  }
  return pictures;
}

}  // namespace tarvolix::art
