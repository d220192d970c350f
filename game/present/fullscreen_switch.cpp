#include "game/present/fullscreen_switch.h"

#include <QEvent>
#include <QScreen>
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

bool FullscreenSwitch::PlaceReadable() const { return WindowAtRest() && (settled_ || !AskedLately()); }

bool FullscreenSwitch::eventFilter(QObject* watched, QEvent* event) {
  const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
  if (watched != &window_ || !moved || !put_at_.isValid() || !WindowAtRest()) return false;
  if (window_.geometry() == put_at_) {
    settled_ = true;
  } else if (AskedLately() && (!settled_ || AtFullscreenPlace())) {
    // At rest elsewhere soon after a request: the late answer to an older
    // one moved it (to the place the window manager kept from before
    // fullscreen, or framed at the fullscreen place, even after the window
    // was seen where it was put; a player drags no title bar off the
    // screen). It is put again, after this event, so that the last request
    // counts, and its place is not read until it is there.
    settled_ = false;
    QMetaObject::invokeMethod(
        this, [this] { PutBack(); }, Qt::QueuedConnection);
  }
  return false;
}

bool FullscreenSwitch::AtFullscreenPlace() const {
  const QScreen* screen = window_.screen();
  return screen != nullptr && window_.geometry().topLeft() == screen->geometry().topLeft();
}

bool FullscreenSwitch::AskedLately() const { return since_asked_.isValid() && !since_asked_.hasExpired(kLateAnswerMs); }

void FullscreenSwitch::PutBack() {
  if (settled_ || !put_at_.isValid() || !AskedLately() || !WindowAtRest() || window_.geometry() == put_at_) return;
  // A window manager that keeps the window from that place is not asked on and on.
  if (put_backs_ == kMostPutBacks) return;
  ++put_backs_;
  PutAt();
}

void FullscreenSwitch::PutAt() {
  window_.setGeometry(put_at_);
  // The widget's own copy of its geometry may read that place already (an
  // earlier request set it, and the window manager's answers moved the
  // window since): it then sends nothing, and the window is asked itself.
  QWindow* handle = window_.windowHandle();
  if (handle != nullptr && handle->geometry() != put_at_) handle->setGeometry(put_at_);
}

void FullscreenSwitch::Placed() {
  if (wanted_) return;
  put_at_ = window_.geometry();
  put_backs_ = 0;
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
  put_backs_ = 0;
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
  PutAt();
  return true;
}

bool FullscreenSwitch::StateChanged() {
  if (ShownFullscreen(window_) == wanted_) return false;
  if (AskedLately()) {
    AskForWanted();
    return false;
  }
  wanted_ = ShownFullscreen(window_);
  return true;
}

}  // namespace tarvolix
