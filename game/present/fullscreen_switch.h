#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvolix {

// Takes a fixed-size window to fullscreen and back to a fixed size at the
// place it had. Fullscreen it may take any size (the window manager gives it
// the screen).
//
// The state asked for last is the one that counts: the window manager
// answers each request late, and a quick run of requests can meet the
// answer to an older one, which moves the window's own state back for a
// moment (and may keep the toolkit from sending the next request at all).
// So a toggle counts from what was asked, and an answer that contradicts
// it soon after a request is answered by asking again.
class FullscreenSwitch {
 public:
  // Answers that contradict a request come within this time of it; later,
  // a change is the window manager's own (the player's, through it).
  static constexpr int kLateAnswerMs = 2000;

  explicit FullscreenSwitch(QWidget& window) : window_(window) {}

  // What was asked for last.
  bool IsOn() const { return wanted_; }

  // Goes fullscreen, or back to a window of the fixed size given, at the
  // place the window had before. Works before the window is first shown as
  // well: it then opens so. Returns false when the window comes back with no
  // place of its own (it was never framed: it opened fullscreen), for the
  // caller to place it.
  bool Set(bool fullscreen, QSize window_size);

  // The window's state changed (the window manager's answer). Returns true
  // when the window manager changed it by itself and the switch now follows
  // it; the caller then sets the sizes that go with it.
  bool StateChanged();

 private:
  void AskForWanted();

  QWidget& window_;
  bool wanted_ = false;
  // The client area before fullscreen, taken only while the window had a frame.
  QRect place_;
  QElapsedTimer since_asked_;
};

}  // namespace tarvolix
