/*
 * Polls every 10 ms for the active modal widget. When it is a visible message box,
 * ModalBoxAnswerer records what it shows and clicks the wanted button, while WhenABoxComesUp stops
 * polling and hands the box to its action once.
 */
#include "tests/game/modal_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>

namespace tarvolix {

namespace {
constexpr int kPollMs = 10;
}  // namespace

ModalBoxAnswerer::ModalBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
  poll_.setInterval(kPollMs);
  QObject::connect(&poll_, &QTimer::timeout, [this] { AnswerOpenBox(); });
  poll_.start();
}

void ModalBoxAnswerer::AnswerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // With no box, or one not yet shown, the next tick tries again.
  if (box == nullptr || !box->isVisible()) return;
  seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
  QAbstractButton* button = box->button(answer_);
  if (button == nullptr) button = box->button(QMessageBox::Ok);
  button->click();
}

WhenABoxComesUp::WhenABoxComesUp(std::function<void(QMessageBox& box)> action) : action_(std::move(action)) {
  poll_.setInterval(kPollMs);
  QObject::connect(&poll_, &QTimer::timeout, [this] { ActOnOpenBox(); });
  poll_.start();
}

void WhenABoxComesUp::ActOnOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  // Polling stops before the action runs, so a box the action leaves up is not acted on a second
  // time.
  poll_.stop();
  seen_ = true;
  action_(*box);
}

}  // namespace tarvolix
