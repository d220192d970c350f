#include "game/present/pause_overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "game/present/overlay_text.h"
#include "game/present/ui_fonts.h"

namespace tarvolix {

namespace {

// Shares of the field's height: about 45 and 20 pixels over the 446-row field.
constexpr double kTitleShare = 0.10;
constexpr double kHintShare = 0.045;
// Space between the two lines, and the dark outline that keeps white letters
// readable over any part of the field, as shares of the hint's size.
constexpr double kLineGapShare = 0.5;
constexpr double kOutlineShare = 0.2;

// Adds the text to the path, centred on x, its top at the given row; returns its height.
double AddCentredLine(QPainterPath& path, const QString& text, const QFont& font, double centre_x, double top) {
  const QFontMetricsF metrics(font);
  path.addText(QPointF(centre_x - metrics.horizontalAdvance(text) / 2, top + metrics.ascent()), font, text);
  return metrics.height();
}

}  // namespace

QString PauseHint(GoOnKey key) {
  return key == GoOnKey::kStart ? QStringLiteral("Start to go on") : QStringLiteral("P to go on");
}

void PaintPauseOverlay(QPainter& painter, const QRectF& field, GoOnKey key) {
  const QString title = QStringLiteral("PAUSED");
  const QString hint = PauseHint(key);
  const QFont title_font = TahomaBold(FieldShareInPixels(field, kTitleShare));
  const int hint_pixels = FieldShareInPixels(field, kHintShare);
  const QFont hint_font = TahomaBold(hint_pixels);
  const double gap = hint_pixels * kLineGapShare;
  const double block = QFontMetricsF(title_font).height() + gap + QFontMetricsF(hint_font).height();

  QPainterPath path;
  double top = field.center().y() - block / 2;
  top += AddCentredLine(path, title, title_font, field.center().x(), top) + gap;
  AddCentredLine(path, hint, hint_font, field.center().x(), top);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintOutlinedText(painter, path, hint_pixels * kOutlineShare);
  painter.restore();
}

}  // namespace tarvolix
