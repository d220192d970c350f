#include "present/fullscreen_switch.h"

#include <QWidget>

namespace tarvolix {

namespace {

bool ShownFullscreen(const QWidget& window) { return window.windowState().testFlag(Qt::WindowFullScreen); }

// A window manager has framed the window: its place is one the player sees.
bool Framed(const QWidget& window) { return window.frameGeometry().size() != window.size(); }

}  // namespace

void FullscreenSwitch::AskForWanted() {
  since_asked_.start();
  const Qt::WindowStates state = window_.windowState();
  window_.setWindowState(wanted_ ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
}

bool FullscreenSwitch::Set(bool fullscreen, QSize window_size) {
  wanted_ = fullscreen;
  if (fullscreen) {
    // Unframed (opened fullscreen, or not yet framed again after a quick
    // toggle), the window's place is no place of the player's: the last one stays.
    if (Framed(window_)) place_ = window_.geometry();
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
  window_.setGeometry(QRect(place_.topLeft(), window_size));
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
