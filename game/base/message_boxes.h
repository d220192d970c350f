#pragma once

#include <QString>

class QWidget;

namespace tarvolix {

// Modal boxes titled "Tarvolix"; each returns when the player closes it.

// Yes / No with the stop icon; true for Yes.
bool AskStopQuestion(QWidget* parent, const QString& text);

// OK with the warning icon.
void ShowWarningBox(QWidget* parent, const QString& text);

// OK with the information icon.
void ShowInformationBox(QWidget* parent, const QString& text);

}  // namespace tarvolix
