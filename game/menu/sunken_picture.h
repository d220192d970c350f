#pragma once

#include <QFrame>

class QImage;
class QLabel;

namespace tarvolix {

// A picture box with a thin sunken border: a 2-pixel Windows-style panel around
// a client area that holds a picture and any child controls. Children are
// placed in the client area's coordinates.
class SunkenPicture : public QFrame {
 public:
  static constexpr int kBorder = 2;

  // Outer place and size in the parent.
  SunkenPicture(QWidget* parent, const QRect& outer);

  QLabel* Client() const { return client_; }

  // Shows the picture at the client's top left, pixel for pixel.
  void SetPicture(const QImage& picture);

 private:
  QLabel* client_;
};

}  // namespace tarvolix
