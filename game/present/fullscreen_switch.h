#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tarvolix {

// Takes a fixed-size window to fullscreen and back to its size and place.
// Fullscreen it may take any size (the window manager gives it the screen);
// back, its fixed size hints return and its client area is where it was.
class FullscreenSwitch {
 public:
  FullscreenSwitch(QWidget& window, QSize fixed_size) : window_(window), fixed_size_(fixed_size) {}

  bool IsOn() const;
  // Works before the window is first shown as well: it then opens so.
  void Set(bool fullscreen);

 private:
  QWidget& window_;
  QSize fixed_size_;
  // The window's client area before it went fullscreen.
  QRect place_;
};

}  // namespace tarvolix
