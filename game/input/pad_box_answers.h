#pragma once

#include "game/input/gamepads.h"

namespace tarvolix {

// Lets a pad alone answer the program's message boxes, as the keyboard and
// the mouse do. A box with OK (the level end, a new high score, a warning)
// is answered with the south button or Start. A question with Yes and No:
// the d-pad's left and right move between its buttons, the south button
// presses the one that has the focus, the east button answers No. Another
// dialog (the keys) closes with the east button or Back, as with Cancel, and
// the south button presses its button that has the focus.
// While a box is open the pads are read on their own (the window's mode
// tells them), counting only presses that begin after it came up.
//
// A press on a pad: true when a box is open and takes it (every press does,
// whether it answers or not).
bool AnswerBoxWithPad(PadButton button);

}  // namespace tarvolix
