#pragma once

#include <QObject>

#include "input/gamepads.h"

class QWidget;

namespace tarvolix {

// Lets a pad alone answer the program's message boxes, as the keyboard and
// the mouse do. A box with OK (the level end, a new high score, a warning)
// is answered with the south button or Start. A question with Yes and No:
// the d-pad's left and right move between its buttons, the south button
// presses the one that has the focus, the east button answers No.
//
// It watches the window for the boxes that hold it up (each blocks the
// window while it is open) and tells the pads, which are then read while the
// box is open, counting only presses that begin after it came up.
class PadBoxAnswers : public QObject {
 public:
  // Becomes a child of the window; the pads must outlive it.
  PadBoxAnswers(QWidget& window, Gamepads& pads);

  // A press on a pad: true when a box is open and takes it (every press
  // does, whether it answers or not).
  bool Answer(PadButton button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  Gamepads& pads_;
};

}  // namespace tarvolix
