#pragma once

class QPainter;
class QRectF;
class QString;

namespace tarvolix {

// What the window shows over the field while a replay plays: "REPLAY" in the
// bottom right corner, over the ground ("REPLAY x4" while it runs fast), and
// a message across the middle when there is one (the level-end message,
// which a replay shows for a while instead of a box). Painted over the
// picture as it is presented, never into the canvas; the text's size follows
// the field's.
void PaintReplayOverlay(QPainter& painter, const QRectF& field, bool fast, const QString& message);

}  // namespace tarvolix
