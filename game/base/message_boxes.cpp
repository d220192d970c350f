/*
 * Builds every modal box with one helper: a QMessageBox with the program's title, plain text and a
 * default button, run with exec, returning the button pressed.
 */
#include "game/base/message_boxes.h"

#include <QMessageBox>

#include "game/base/program_title.h"

namespace tarvolix {

namespace {

QMessageBox::StandardButton RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
  QMessageBox box(icon, QString::fromUtf8(kProgramTitle), text, buttons, parent);
  // Plain text shows markup-like characters as they are instead of rendering them as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(default_button);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool AskStopQuestion(QWidget* parent, const QString& text) {
  const auto yes_no = QMessageBox::Yes | QMessageBox::No;
  // Yes is the default, so Enter answers Yes.
  return RunBox(parent, QMessageBox::Critical, text, yes_no, QMessageBox::Yes) == QMessageBox::Yes;
}

void ShowWarningBox(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowInformationBox(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace tarvolix
