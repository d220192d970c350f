#include "game/screen_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tarvolix {

namespace {

const QScreen* ScreenOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The frame as the window system last reported it: the widget's own copy of
// it may lag behind when the window manager frames a window without moving it.
QRect FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameGeometry() : window.frameGeometry();
}

bool Framed(const QWidget& window) { return FrameOf(window).size() != window.size(); }

}  // namespace

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect frame = FrameOf(window);
  QRect centred = frame;
  centred.moveCenter(screen->availableGeometry().center());
  // The client area moves with its frame.
  window.setGeometry(window.geometry().translated(centred.topLeft() - frame.topLeft()));
}

QSize RoomForClientArea(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return window.size();
  return screen->availableGeometry().size() - (FrameOf(window).size() - window.size());
}

ScreenCentring::ScreenCentring(QWidget& window) : QObject(&window), window_(window) {
  connect(&check_, &QTimer::timeout, this, &ScreenCentring::CheckFrame);
  window_.installEventFilter(this);
  Centre();
}

void ScreenCentring::CentreNow() {
  CentreOnScreen(window_);
  if (on_centred_) on_centred_();
}

void ScreenCentring::Centre() {
  CentreNow();
  waiting_for_frame_ = !Framed(window_);
  if (waiting_for_frame_) WatchFrame();
}

void ScreenCentring::WatchFrame() {
  checks_left_ = kChecks + kSlowChecks;
  last_frame_ = QRect();
  check_.start(kCheckMs);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
  // Framing the window moves its client area by the width of the left border
  // and the height of the title bar, and may take more than one move; but a
  // window manager may also frame a window it does not move, which only the
  // checks see.
  const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
  if (watched == &window_ && moved && waiting_for_frame_ && !check_.isActive()) WatchFrame();
  return false;
}

void ScreenCentring::CheckFrame() {
  const QRect frame = FrameOf(window_);
  const bool settled = Framed(window_) && frame == last_frame_;
  last_frame_ = frame;
  if (!settled) {
    --checks_left_;
    if (checks_left_ <= 0) {
      check_.stop();
    } else if (checks_left_ == kSlowChecks) {
      check_.setInterval(kSlowCheckMs);
    }
    return;
  }
  check_.stop();
  waiting_for_frame_ = false;
  if (on_framed_) on_framed_();
  CentreNow();
}

}  // namespace tarvolix
