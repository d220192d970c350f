#include "game/present/fullscreen_switch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tarvolix {

namespace {

bool ShownFullscreen(const QWidget& window) { return window.windowState().testFlag(Qt::WindowFullScreen); }

}  // namespace

FullscreenSwitch::FullscreenSwitch(QWidget& window) : window_(window) { window_.installEventFilter(this); }

void FullscreenSwitch::AskForWanted() {
  since_asked_.start();
  settled_ = false;
  const Qt::WindowStates state = window_.windowState();
  window_.setWindowState(wanted_ ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
}

bool FullscreenSwitch::WindowAtRest() const {
  // The window system's own frame and place: the widget's copies of them may
  // lag behind (its frame is read again only when it moves).
  const QWindow* handle = window_.windowHandle();
  if (handle == nullptr || wanted_ || ShownFullscreen(window_)) return false;
  const QRect geometry = window_.geometry();
  const bool framed = handle->frameGeometry().size() != handle->geometry().size();
  const bool fixed = window_.minimumSize() == window_.maximumSize() && geometry.size() == window_.minimumSize();
  return framed && fixed && handle->geometry() == geometry;
}

bool FullscreenSwitch::PlaceReadable() const {
  return WindowAtRest() && (settled_ || !since_asked_.isValid() || since_asked_.hasExpired(kLateAnswerMs));
}

bool FullscreenSwitch::eventFilter(QObject* watched, QEvent* event) {
  const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
  if (watched == &window_ && moved && !settled_ && put_at_.isValid() && WindowAtRest()) {
    settled_ = window_.geometry() == put_at_;
  }
  return false;
}

void FullscreenSwitch::Placed() {
  if (wanted_) return;
  put_at_ = window_.geometry();
  // Already there (the window manager framed it in its place), it moves no more.
  settled_ = WindowAtRest();
}

bool FullscreenSwitch::Set(bool fullscreen, QSize window_size) {
  // Read before asking: asking starts a new wait for rest. With no place
  // kept yet (F11 soon after the start), a framed window at rest is the best
  // place there is.
  if (fullscreen && (PlaceReadable() || (!place_.isValid() && WindowAtRest()))) place_ = window_.geometry();
  wanted_ = fullscreen;
  put_at_ = QRect();
  if (fullscreen) {
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    AskForWanted();
    return true;
  }
  AskForWanted();
  window_.setFixedSize(window_size);
  if (!place_.isValid()) return false;
  // The client area's place: the frame's, asked for now, would be reckoned
  // with the frame the window had fullscreen, which is none.
  put_at_ = QRect(place_.topLeft(), window_size);
  window_.setGeometry(put_at_);
  return true;
}

bool FullscreenSwitch::StateChanged() {
  if (ShownFullscreen(window_) == wanted_) return false;
  if (since_asked_.isValid() && !since_asked_.hasExpired(kLateAnswerMs)) {
    AskForWanted();
    return false;
  }
  wanted_ = ShownFullscreen(window_);
  return true;
}

}  // namespace tarvolix
