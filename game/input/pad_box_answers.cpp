#include "game/input/pad_box_answers.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace tarvolix {

namespace {

QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

bool IsQuestion(const QMessageBox& box) {
  return box.button(QMessageBox::Yes) != nullptr && box.button(QMessageBox::No) != nullptr;
}

// The box's buttons from left to right, as shown.
std::vector<QAbstractButton*> ButtonsAcross(const QMessageBox& box) {
  std::vector<QAbstractButton*> buttons;
  for (QAbstractButton* button : box.buttons()) {
    if (button->isVisible()) buttons.push_back(button);
  }
  std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* left, const QAbstractButton* right) {
    return left->mapToGlobal(QPoint(0, 0)).x() < right->mapToGlobal(QPoint(0, 0)).x();
  });
  return buttons;
}

// The button the south button presses: the one with the focus, else the default.
QAbstractButton* FocusedButton(const QMessageBox& box) {
  auto* focused = qobject_cast<QAbstractButton*>(box.focusWidget());
  if (focused != nullptr && box.buttons().contains(focused)) return focused;
  return box.defaultButton();
}

// The d-pad moves the focus one button left or right, stopping at the ends.
void MoveFocus(QMessageBox& box, int step) {
  const std::vector<QAbstractButton*> buttons = ButtonsAcross(box);
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), FocusedButton(box));
  const int index = at == buttons.end() ? 0 : static_cast<int>(at - buttons.begin());
  const int next = std::clamp(index + step, 0, static_cast<int>(buttons.size()) - 1);
  buttons[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
}

void Click(QAbstractButton* button) {
  if (button != nullptr) button->click();
}

void AnswerQuestion(QMessageBox& box, PadButton button) {
  switch (button) {
    case PadButton::kLeft: MoveFocus(box, -1); break;
    case PadButton::kRight: MoveFocus(box, 1); break;
    case PadButton::kSouth: Click(FocusedButton(box)); break;
    case PadButton::kEast: Click(box.button(QMessageBox::No)); break;
    default: break;
  }
}

void AnswerOk(QMessageBox& box, PadButton button) {
  if (button != PadButton::kSouth && button != PadButton::kStart) return;
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  Click(ok != nullptr ? ok : static_cast<QAbstractButton*>(box.defaultButton()));
}

// Another of the program's dialogs (the keys): the east button or Back closes
// it as Cancel does, the south button presses the button with the focus.
void AnswerDialog(QDialog& dialog, PadButton button) {
  if (button == PadButton::kEast || button == PadButton::kBack) {
    dialog.reject();
  } else if (button == PadButton::kSouth) {
    Click(qobject_cast<QAbstractButton*>(dialog.focusWidget()));
  }
}

}  // namespace

bool AnswerBoxWithPad(PadButton button) {
  QMessageBox* box = OpenBox();
  if (box == nullptr) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr) AnswerDialog(*dialog, button);
    return QApplication::activeModalWidget() != nullptr;
  }
  if (IsQuestion(*box)) {
    AnswerQuestion(*box, button);
  } else {
    AnswerOk(*box, button);
  }
  return true;
}

}  // namespace tarvolix
