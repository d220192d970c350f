#pragma once

class QPainter;
class QPainterPath;
class QRectF;

namespace tarvolix {

// Texts shown over the field are sized by the field's height: the pixels of
// a share of it, at least one.
int FieldShareInPixels(const QRectF& field, double share);

// Fills the letters of the path white inside a dark outline of the width
// given (at least one pixel), which keeps them readable over any part of the
// field.
void PaintOutlinedText(QPainter& painter, const QPainterPath& path, double outline_width);

}  // namespace tarvolix
