/*
 * Draws a sunken Windows-style panel frame around a QLabel client that fills the frame's contents,
 * so pictures and child controls sit inside the border. At the design scale the frame paints
 * itself. At any other scale ShowAtDeviceScale has the style draw the border once at the design
 * size on a transparent image, enlarges it with ScaledPicture to the widget's device size, and
 * paintEvent then draws that pixmap instead.
 */
#include "game/menu/sunken_picture.h"

#include <cmath>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>

#include "game/present/picture_scaling.h"

namespace tarvolix {

SunkenPicture::SunkenPicture(QWidget* parent, const QRect& outer)
    : QFrame(parent), client_(new QLabel(this)), design_size_(outer.size()) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setGeometry(outer);
  // The frame style is set first, so contentsRect already leaves out the border; in the other
  // order the client would cover it.
  client_->setGeometry(contentsRect());
  client_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SunkenPicture::SetPicture(const QImage& picture) { client_->setPixmap(QPixmap::fromImage(picture)); }

QImage SunkenPicture::DesignBorder() {
  QImage border(design_size_, QImage::Format_ARGB32_Premultiplied);
  border.fill(Qt::transparent);
  QPainter painter(&border);
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The rect is forced to the design size so the border is drawn as at scale 1, whatever size the
  // widget has now.
  option.rect = QRect(QPoint(0, 0), design_size_);
  style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
  return border;
}

void SunkenPicture::ShowAtDeviceScale(qreal device_scale, qreal device_pixel_ratio) {
  if (device_scale == 1) {
    // Dropping the pixmap sends paintEvent back to QFrame's own drawing.
    scaled_border_ = QPixmap();
  } else {
    // The box's own size, which rounding may make a pixel off the design's times the scale.
    const QSize device(static_cast<int>(std::lround(width() * device_pixel_ratio)),
                       static_cast<int>(std::lround(height() * device_pixel_ratio)));
    scaled_border_ = ScaledPicture(DesignBorder(), device, device_pixel_ratio);
  }
  update();
}

void SunkenPicture::paintEvent(QPaintEvent* event) {
  if (scaled_border_.isNull()) {
    QFrame::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, scaled_border_);
}

}  // namespace tarvolix
