#pragma once

#include <QObject>

class QWidget;

namespace tarvolix {

// Moves the window so that its whole frame, title bar and borders included,
// is centred on the available area of its screen. Before a window manager has
// framed the window (or with none) the frame is the client area alone.
void CentreOnScreen(QWidget& window);

// Centres the window as it opens: at once by its client area, and once more
// by its frame when the window manager has put one around it, since the size
// of the frame is known only then. Later moves are left to the player.
class ScreenCentring : public QObject {
 public:
  // Becomes a child of the window.
  explicit ScreenCentring(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
};

}  // namespace tarvolix
