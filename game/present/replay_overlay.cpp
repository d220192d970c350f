#include "game/present/replay_overlay.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "game/present/overlay_text.h"
#include "game/present/ui_fonts.h"

namespace tarvolix {

namespace {

// Shares of the field: the label about 22 pixels high over the 446-row field,
// its foot on row 424, just above the status line: below row 300 the field
// only ever shows the ground, so the label hides nothing of the play. The
// message about 18 pixels, at most nine tenths of the field's width.
constexpr double kLabelShare = 0.05;
constexpr double kLabelFootShare = 0.95;
constexpr double kMarginShare = 0.02;
constexpr double kMessageShare = 0.04;
constexpr double kMessageWidthShare = 0.9;
// The dark outline that keeps white letters readable over any part of the field.
constexpr double kOutlineShare = 0.15;

void PaintLabel(QPainter& painter, const QRectF& field, bool fast) {
  const QString text = fast ? QStringLiteral("REPLAY \u00D74") : QStringLiteral("REPLAY");
  const int pixels = FieldShareInPixels(field, kLabelShare);
  const QFont font = TahomaBold(pixels);
  const QFontMetricsF metrics(font);
  const double right = field.right() - field.width() * kMarginShare;
  const double foot = field.top() + field.height() * kLabelFootShare;
  QPainterPath path;
  path.addText(QPointF(right - metrics.horizontalAdvance(text), foot - metrics.descent()), font, text);
  PaintOutlinedText(painter, path, pixels * kOutlineShare);
}

void PaintMessage(QPainter& painter, const QRectF& field, const QString& message) {
  int pixels = FieldShareInPixels(field, kMessageShare);
  const double widest = field.width() * kMessageWidthShare;
  const double width = QFontMetricsF(TahomaBold(pixels)).horizontalAdvance(message);
  if (width > widest) pixels = std::max(1, static_cast<int>(pixels * widest / width));
  const QFont font = TahomaBold(pixels);
  const QFontMetricsF metrics(font);
  const QPointF baseline(field.center().x() - metrics.horizontalAdvance(message) / 2,
                         field.center().y() - metrics.height() / 2 + metrics.ascent());
  QPainterPath path;
  path.addText(baseline, font, message);
  PaintOutlinedText(painter, path, pixels * kOutlineShare);
}

}  // namespace

void PaintReplayOverlay(QPainter& painter, const QRectF& field, bool fast, const QString& message) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintLabel(painter, field, fast);
  if (!message.isEmpty()) PaintMessage(painter, field, message);
  painter.restore();
}

}  // namespace tarvolix
