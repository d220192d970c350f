#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tarvolix {

// A label of the menu panel: plain text from its top left, no background of
// its own, at a fixed place. The name lets tests and tools find it.
QLabel* MakePanelLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text, const QFont& font,
                       const QColor& colour);

// Gives a panel label another text, fitted into its place as MakePanelLabel
// fits it; a text much too long for it (a long key name) is also made smaller.
void SetPanelLabelText(QLabel* label, const QString& text, const QFont& font);

}  // namespace tarvolix
