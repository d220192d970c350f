#include "screen_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarvolix {

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  // A top-level window's position is that of its frame.
  window.move(frame.topLeft());
}

ScreenCentring::ScreenCentring(QWidget& window) : QObject(&window), window_(window) {
  CentreOnScreen(window_);
  window_.installEventFilter(this);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
  // Framing the window moves its client area by the width of the left border
  // and the height of the title bar; from then on the frame's size is known.
  // Centring once more then moves only the frame, and watching stops.
  if (watched == &window_ && event->type() == QEvent::Move && window_.frameGeometry().size() != window_.size()) {
    window_.removeEventFilter(this);
    CentreOnScreen(window_);
  }
  return false;
}

}  // namespace tarvolix
