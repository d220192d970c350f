#include "game/menu/panel_labels.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>

namespace tarvolix {

namespace {

// Keeps a pixel free at the right, where a bold glyph's ink may reach.
constexpr qreal kRightMargin = 1;

// The free fallback faces run wider than Tahoma: where a text would overrun
// its place, its letters close up just enough to keep within it.
QFont FittedFont(QFont font, const QString& text, int width) {
  const qreal room = width - kRightMargin;
  const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
  if (advance <= room || text.size() < 2) return font;
  font.setLetterSpacing(QFont::AbsoluteSpacing, (room - advance) / text.size());
  return font;
}

// Closer than this, letters run into each other: a smaller size reads better.
constexpr qreal kClosestSpacing = -1;
constexpr int kSmallestPixels = 7;

// The text at a size that fits with its letters no closer than that.
QFont ShrunkFont(QFont font, const QString& text, int width) {
  QFont fitted = FittedFont(font, text, width);
  while (fitted.letterSpacing() < kClosestSpacing && font.pixelSize() > kSmallestPixels) {
    font.setPixelSize(font.pixelSize() - 1);
    fitted = FittedFont(font, text, width);
  }
  return fitted;
}

}  // namespace

QLabel* MakePanelLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text, const QFont& font,
                       const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // Plain text: an ampersand or a '<' shows as itself.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  label->setFont(FittedFont(font, text, place.width()));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setText(text);
  return label;
}

void SetPanelLabelText(QLabel* label, const QString& text, const QFont& font) {
  label->setFont(ShrunkFont(font, text, label->width()));
  label->setText(text);
}

}  // namespace tarvolix
