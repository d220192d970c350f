/*
 * Turns a FreeType face into cached glyph sets made of runs. Load opens the face. Glyphs
 * rasterises each point size once into one-bit bitmaps, splits them into horizontal runs of set
 * pixels, and keeps up to eight sizes in a mutable array. Later requests match a size by exact
 * float equality, so printing walks the stored runs without calling FreeType.
 */
#include "play/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace tarvolix {

namespace {

constexpr unsigned kDotsPerInch = 96;

bool BitSet(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
  // Rows are pitch bytes apart, and each byte holds eight pixels with the leftmost in the high
  // bit.
  const unsigned char byte = bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x / 8];
  return (byte & (0x80U >> (x % 8))) != 0;
}

// The set pixels of a one-bit bitmap as horizontal runs, placed below the text's top.
void CollectRuns(const FT_Bitmap& bitmap, int left, int top, std::vector<GlyphRun>& runs) {
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    unsigned x = 0;
    // Example: the row 0110 1000 gives a run at x 1 of length 2 and a run at x 4 of length 1.
    while (x < bitmap.width) {
      if (!BitSet(bitmap, x, y)) {
        ++x;
        continue;
      }
      const unsigned start = x;
      while (x < bitmap.width && BitSet(bitmap, x, y)) ++x;
      runs.push_back({left + static_cast<int>(start), top + static_cast<int>(y), static_cast<int>(x - start)});
    }
  }
}

}  // namespace

struct Typeface::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

std::unique_ptr<Typeface> Typeface::Load(std::string path) {
  // The Library is held in a unique_ptr from the start, so its destructor shuts the engine down
  // when opening the face throws.
  auto library = std::make_unique<Library>();
  if (FT_Init_FreeType(&library->library) != 0) throw std::runtime_error("The font engine could not start.");
  if (FT_New_Face(library->library, path.c_str(), 0, &library->face) != 0) {
    throw std::runtime_error("The font \"" + path + "\" could not be opened.");
  }
  return std::unique_ptr<Typeface>(new Typeface(std::move(library), std::move(path)));
}

Typeface::Typeface(std::unique_ptr<Library> library, std::string file_path)
    : library_(std::move(library)), file_path_(std::move(file_path)) {}

Typeface::~Typeface() = default;

void Typeface::Prepare(float points) const { Glyphs(points); }

const GlyphSet& Typeface::Glyphs(float points) const {
  for (int i = 0; i < size_count_; ++i) {
    if (sizes_[i].points == points) return sizes_[i];
  }
  // A size beyond the cache replaces the last one: the game uses three sizes.
  const int slot = size_count_ < kMaxSizes ? size_count_++ : kMaxSizes - 1;
  sizes_[slot] = Rasterise(points);
  return sizes_[slot];
}

GlyphSet Typeface::Rasterise(float points) const {
  FT_Face face = library_->face;
  // FreeType sizes are in 26.6 fixed point, so 12 points become 768.
  const auto char_size = static_cast<FT_F26Dot6>(std::lround(points * 64.0F));
  FT_Set_Char_Size(face, 0, char_size, kDotsPerInch, kDotsPerInch);
  GlyphSet set;
  set.points = points;
  // The ascender and the line height round up to whole pixels; the advance below rounds to the
  // nearest pixel.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  set.line_height = static_cast<int>((face->size->metrics.height + 63) >> 6);
  for (char c = GlyphSet::kFirst;; ++c) {
    Glyph& glyph = set.glyphs[c - GlyphSet::kFirst];
    // A character that FreeType cannot load keeps no runs and an advance of 0.
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      CollectRuns(slot->bitmap, slot->bitmap_left, ascender - slot->bitmap_top, glyph.runs);
      glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    }
    if (c == GlyphSet::kLast) break;
  }
  return set;
}

}  // namespace tarvolix
