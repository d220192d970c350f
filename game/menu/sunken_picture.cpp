#include "menu/sunken_picture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace tarvolix {

SunkenPicture::SunkenPicture(QWidget* parent, const QRect& outer)
    : QFrame(parent), client_(new QLabel(this)) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setGeometry(outer);
  client_->setGeometry(contentsRect());
  client_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SunkenPicture::SetPicture(const QImage& picture) { client_->setPixmap(QPixmap::fromImage(picture)); }

}  // namespace tarvolix
