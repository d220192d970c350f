#pragma once

#include <functional>
#include <vector>

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRect>

class QWidget;

namespace tarvolix {

// The design of a widget and everything inside it: places, sizes, fonts and
// pictures as built. Shown at another scale, each place and size is that many
// times its design (rounded to whole logical pixels), each font that many
// times its pixel size, and each picture enlarged pixel for pixel: each pixel
// a whole block of device pixels at a whole scale, sharp at any other (see
// ScaledPicture). Widgets that draw something of their own at their design
// size (frames) are told the scale too. Clicks then land where things are
// shown.
class DesignLayout {
 public:
  explicit DesignLayout(QWidget& root) : root_(root) {}

  // Shows the tree at `scale` logical pixels per design pixel, the root's
  // design corner at `origin` of its parent; `device_scale` device pixels per
  // design pixel for the pictures, `device_pixel_ratio` the window's.
  // The design itself is kept from the first call that leaves it, and it is
  // what a scale of 1 at the design place brings back, when a design pixel
  // is one device pixel.
  void Show(QPointF origin, qreal scale, qreal device_scale, qreal device_pixel_ratio);

  // Changes the design itself (a label's text and font) while it may be
  // shown at another scale: the change is made at the design's scale, and
  // then shown at the scale shown before.
  void ChangeDesign(const std::function<void()>& change);

 private:
  struct Part {
    QPointer<QWidget> widget;
    QRect place;
    QFont font;
    bool own_font = false;
    QPixmap picture;  // null where the widget shows none
  };

  void KeepDesign();
  void BringBackDesign();

  QWidget& root_;
  std::vector<Part> design_;
  bool scaled_ = false;
  // The last scale shown, as Show was given it.
  QPointF origin_;
  qreal scale_ = 1;
  qreal device_scale_ = 1;
  qreal device_pixel_ratio_ = 1;
};

}  // namespace tarvolix
