/*
 * Shows a widget tree at another scale from a copy of its design, and puts that design back. Show
 * records the scale it is given; on the first call that leaves the design it copies each widget's
 * place, font and label picture, then sets every widget from that copy. BringBackDesign restores
 * the copy and drops it, and ChangeDesign wraps a change between the two.
 */
#include "game/present/design_layout.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "game/present/picture_scaling.h"
#include "game/present/scales_with_design.h"

namespace tarvolix {

namespace {

int Round(qreal value) { return static_cast<int>(std::lround(value)); }

// Each edge scaled and rounded on its own, so neighbours stay neighbours.
QRect Scaled(const QRect& place, qreal scale, QPointF corner) {
  // Example: x 10, width 5 at scale 1.5 gives left 15 and right round(22.5) = 23, so the next
  // widget, starting at design x 15, also begins at 23.
  const int left = Round(corner.x() + place.x() * scale);
  const int top = Round(corner.y() + place.y() * scale);
  const int right = Round(corner.x() + (place.x() + place.width()) * scale);
  const int bottom = Round(corner.y() + (place.y() + place.height()) * scale);
  return {left, top, right - left, bottom - top};
}

QFont Scaled(QFont font, qreal scale) {
  // Pixel-sized fonts keep at least one pixel; point-sized fonts scale their point size.
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Round(font.pixelSize() * scale)));
  } else {
    font.setPointSizeF(font.pointSizeF() * scale);
  }
  if (font.letterSpacingType() == QFont::AbsoluteSpacing) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * scale);
  }
  return font;
}

}  // namespace

void DesignLayout::Show(QPointF origin, qreal scale, qreal device_scale, qreal device_pixel_ratio) {
  origin_ = origin;
  scale_ = scale;
  device_scale_ = device_scale;
  device_pixel_ratio_ = device_pixel_ratio;
  // Only this exact state restores the design; any other shows a scaled copy.
  if (scale == 1 && origin.isNull() && device_scale == 1) {
    if (scaled_) BringBackDesign();
    return;
  }
  // The design is copied once, so every later Show scales from it rather than from sizes already
  // scaled.
  if (!scaled_) KeepDesign();
  scaled_ = true;
  for (const Part& part : design_) {
    // Widgets deleted since the copy was made are skipped.
    if (!part.widget) continue;
    // Only the root takes the origin; children are placed within their parent.
    part.widget->setGeometry(Scaled(part.place, scale, part.widget == &root_ ? origin : QPointF()));
    if (part.own_font) part.widget->setFont(Scaled(part.font, scale));
    if (!part.picture.isNull()) {
      // The picture's size in design pixels, whatever its own ratio.
      const QSize design = part.picture.deviceIndependentSize().toSize();
      // KeepDesign sets a picture only for a QLabel, so this cast holds.
      static_cast<QLabel*>(part.widget.data())
          ->setPixmap(ScaledPicture(part.picture.toImage(), ScaledSize(design, device_scale), device_pixel_ratio));
    }
    if (auto* own = dynamic_cast<ScalesWithDesign*>(part.widget.data())) {
      own->ShowAtDeviceScale(device_scale, device_pixel_ratio);
    }
  }
}

void DesignLayout::ChangeDesign(const std::function<void()>& change) {
  if (!scaled_) {
    change();
    return;
  }
  BringBackDesign();
  change();
  Show(origin_, scale_, device_scale_, device_pixel_ratio_);
}

void DesignLayout::KeepDesign() {
  design_.clear();
  QList<QWidget*> widgets = root_.findChildren<QWidget*>();
  widgets.prepend(&root_);
  for (QWidget* widget : widgets) {
    Part part{widget, widget->geometry(), widget->font(), widget->testAttribute(Qt::WA_SetFont), {}};
    if (const auto* label = qobject_cast<const QLabel*>(widget)) part.picture = label->pixmap();
    design_.push_back(std::move(part));
  }
}

void DesignLayout::BringBackDesign() {
  for (const Part& part : design_) {
    if (!part.widget) continue;
    part.widget->setGeometry(part.place);
    if (part.own_font) part.widget->setFont(part.font);
    if (!part.picture.isNull()) static_cast<QLabel*>(part.widget.data())->setPixmap(part.picture);
    if (auto* own = dynamic_cast<ScalesWithDesign*>(part.widget.data())) own->ShowAtDeviceScale(1, 1);
  }
  // Cleared so the next scaling copies the design afresh, including widgets added since.
  design_.clear();
  scaled_ = false;
}

}  // namespace tarvolix
