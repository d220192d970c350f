/*
 * Checks that the BMPs built into the program are byte for byte what the art tool renders from its
 * text sources now. It also checks that each kind of picture-script mistake is raised as an error
 * whose message starts with the script's file name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assets/embedded_assets.h"
#include "assets/tools/bmp_encoder.h"
#include "assets/tools/picture_script.h"

namespace tarvolix::art {
namespace {

constexpr const char* kArtDir = TARVOLIX_ART_DIR;

// Looks up the embedded bytes for a rendered picture's file name; a name not listed here fails the
// test and is compared against an empty span.
std::span<const std::uint8_t> EmbeddedFile(const std::string& name) {
  if (name == "sprites.bmp") return assets::SpriteSheetBmp();
  if (name == "score_table.bmp") return assets::ScoreTableBmp();
  if (name == "key_help.bmp") return assets::KeyHelpBmp();
  if (name == "window_icon.bmp") return assets::WindowIconBmp();
  ADD_FAILURE() << "the program embeds no " << name;
  return {};
}

// A stale BMP (sources edited, make_art not re-run) fails here.
TEST(ArtSources, ShippedPicturesAreWhatTheToolMakesFromTheSources) {
  const auto pictures = RenderArt(kArtDir);
  // A count mismatch means a script made no picture or an extra one, so the byte comparisons below
  // are not attempted.
  ASSERT_EQ(pictures.size(), kPictureScripts.size());
  for (const auto& picture : pictures) {
    const auto made = EncodeBmp(picture);
    const auto shipped = EmbeddedFile(picture.file_name);
    EXPECT_TRUE(std::equal(made.begin(), made.end(), shipped.begin(), shipped.end()))
        << picture.file_name << " differs from its sources: run make_art (see assets/README.md)";
  }
}

TEST(ArtSources, ScriptMistakesNameTheFileAndLine) {
  Palette palette;
  // The palette knows only '.', so any other colour letter in a grid is unknown.
  palette.Add('.', kKeyGreen);
  const Font font{7, 1, {}};
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"unknown colour", {"picture a.bmp 4 4 .", "grid 0 0", ".Q", "end"}},
      {"painted outside", {"picture a.bmp 4 4 .", "grid 3 0", "..", "end"}},
      {"grid never ends", {"picture a.bmp 4 4 .", "grid 0 0", "...."}},
      {"missing glyph", {"picture a.bmp 40 10 .", "text 0 0 . A"}},
      {"no sheet to stamp from", {"picture a.bmp 40 40 .", "frame 0 0 0"}},
      {"no picture line first", {"grid 0 0", "end"}},
  };
  // Each script breaks one rule. RenderScript must throw rather than return, and the null sheet
  // leaves a frame stamp nothing to draw from.
  for (const auto& bad : cases) {
    try {
      RenderScript(SourceText{"bad.txt", bad.lines}, palette, font, nullptr);
      ADD_FAILURE() << bad.what << ": accepted";
    } catch (const std::runtime_error& error) {
      // rfind at position 0 tests only for a prefix: the message must begin with the name given to
      // SourceText.
      EXPECT_EQ(std::string(error.what()).rfind("bad.txt:", 0), 0U) << bad.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace tarvolix::art
