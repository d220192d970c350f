#pragma once

class QPainter;
class QRectF;

namespace tarvolix {

// What the window shows over the field while the game is paused: "PAUSED"
// and how to go on, centred over the field. It is painted over the picture
// as it is presented, never into the canvas, which the game reads back. The
// text's size follows the field's, so a field shown larger gets larger text.
void PaintPauseOverlay(QPainter& painter, const QRectF& field);

}  // namespace tarvolix
