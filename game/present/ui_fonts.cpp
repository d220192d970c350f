/*
 * Builds the bold fonts the overlays use, each with a list of fallback families and a style hint,
 * sized in pixels rather than points.
 */
#include "game/present/ui_fonts.h"

#include <QStringList>

namespace tarvolix {

namespace {

QFont BoldFont(const QStringList& families, QFont::StyleHint hint, int pixels) {
  QFont font;
  // Families are tried in list order; the style hint steers the choice when none of them is
  // installed.
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setBold(true);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

QFont TahomaBold(int pixels) {
  return BoldFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, QFont::SansSerif, pixels);
}

QFont CourierBold(int pixels) {
  return BoldFont({QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("Nimbus Mono PS"),
                   QStringLiteral("DejaVu Sans Mono")},
                  QFont::TypeWriter, pixels);
}

}  // namespace tarvolix
