#pragma once

#include <functional>
#include <vector>

#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace tarvolix {

// What a message box showed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// While alive, answers every message box that comes up with the given button
// (OK where the box has no such button) and keeps what each box showed.
// It watches from a timer, which also runs inside the box's own event loop.
class ModalBoxAnswerer {
 public:
  explicit ModalBoxAnswerer(QMessageBox::StandardButton answer);

  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  void AnswerOpenBox();

  QMessageBox::StandardButton answer_;
  QTimer poll_;
  std::vector<SeenBox> seen_;
};

// While alive, runs the action once, on the first message box that comes up,
// from within the box's own event loop; the action answers the box.
class WhenABoxComesUp {
 public:
  explicit WhenABoxComesUp(std::function<void(QMessageBox& box)> action);

  bool Seen() const { return seen_; }

 private:
  void ActOnOpenBox();

  std::function<void(QMessageBox& box)> action_;
  QTimer poll_;
  bool seen_ = false;
};

}  // namespace tarvolix
