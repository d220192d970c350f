#include "game/present/canvas_font_file.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace tarvolix {

namespace {

constexpr const char* kFontPattern = "Tahoma:bold";

// The file of fontconfig's best match for the pattern, or "" when none.
std::string BestMatch(FcConfig* config, const char* pattern_text) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::string path;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return path;
}

}  // namespace

// A configuration of our own leaves the shared one to the toolkit.
std::string FindCanvasFontFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) throw std::runtime_error("The font configuration could not be read.");
  std::string path = BestMatch(config, kFontPattern);
  FcConfigDestroy(config);
  if (path.empty()) throw std::runtime_error("No scalable font is installed (fonts-dejavu-core provides one).");
  return path;
}

}  // namespace tarvolix
