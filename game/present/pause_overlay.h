#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace tarvolix {

// The key named as the way to go on: the one the player paused with.
enum class GoOnKey { kP, kStart };

// The line under "PAUSED": "P to go on", or "Start to go on".
QString PauseHint(GoOnKey key);

// What the window shows over the field while the game is paused: "PAUSED"
// and how to go on, centred over the field. It is painted over the picture
// as it is presented, never into the canvas, which the game reads back. The
// text's size follows the field's, so a field shown larger gets larger text.
void PaintPauseOverlay(QPainter& painter, const QRectF& field, GoOnKey key);

}  // namespace tarvolix
