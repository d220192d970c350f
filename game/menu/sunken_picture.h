#pragma once

#include <QFrame>
#include <QPixmap>

#include "game/present/scales_with_design.h"

class QImage;
class QLabel;

namespace tarvolix {

// A picture box with a thin sunken border: a 2-pixel Windows-style panel around
// a client area that holds a picture and any child controls. Children are
// placed in the client area's coordinates. Shown at another scale, its border
// grows with the rest, each of its lines as wide as the scale makes a pixel.
class SunkenPicture : public QFrame, public ScalesWithDesign {
 public:
  static constexpr int kBorder = 2;

  // Outer place and size in the parent.
  SunkenPicture(QWidget* parent, const QRect& outer);

  QLabel* Client() const { return client_; }

  // Shows the picture at the client's top left, pixel for pixel.
  void SetPicture(const QImage& picture);

  void ShowAtDeviceScale(qreal device_scale, qreal device_pixel_ratio) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The border as the style draws it at the design size, on transparent.
  QImage DesignBorder();

  QLabel* client_;
  QSize design_size_;
  // The border enlarged to the box's size; none at the design scale.
  QPixmap scaled_border_;
};

}  // namespace tarvolix
