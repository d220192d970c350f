#include "present/fullscreen_switch.h"

#include <QWidget>

namespace tarvolix {

bool FullscreenSwitch::IsOn() const { return window_.windowState().testFlag(Qt::WindowFullScreen); }

void FullscreenSwitch::Set(bool fullscreen) {
  if (fullscreen == IsOn()) return;
  if (fullscreen) {
    place_ = window_.geometry();
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
  } else {
    window_.setWindowState(window_.windowState() & ~Qt::WindowFullScreen);
    window_.setFixedSize(fixed_size_);
    // The client area's place: the frame's, asked for now, would be reckoned
    // with the frame the window had fullscreen, which is none.
    window_.setGeometry(place_);
  }
}

}  // namespace tarvolix
