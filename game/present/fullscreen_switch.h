#pragma once

#include <QElapsedTimer>
#include <QObject>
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
//
// For the same reason the window's place is read only once the window has
// come to rest after a request: on the way back from fullscreen a window
// manager may frame the window before it gives it back its size and place,
// and the toolkit then reports a framed window at the fullscreen place. A
// place read then would send the window there (title bar off the screen) on
// every later return.
//
// The window manager's answers to older requests may also move the window
// after it was put back in its place (to a place it kept from before
// fullscreen, or framed at the fullscreen place), and may leave the widget's
// own copy of its geometry at the place asked for while the window stands
// elsewhere: the toolkit would then send no request for that place. So soon
// after a request a window at rest elsewhere is put back, asking the window
// system's window itself.
class FullscreenSwitch : public QObject {
 public:
  // Answers that contradict a request come within this time of it; later,
  // a change is the window manager's own (the player's, through it). A busy
  // machine delays the window manager's answers by seconds; a change of its
  // own this soon after a request is rare, and costs one more request.
  static constexpr int kLateAnswerMs = 10000;
  // A window put somewhere is put there again at most this often, until the
  // next request.
  static constexpr int kMostPutBacks = 20;

  // Watches the window's moves; the window must outlive this.
  explicit FullscreenSwitch(QWidget& window);

  // What was asked for last.
  bool IsOn() const { return wanted_; }

  // Goes fullscreen, or back to a window of the fixed size given, at the
  // place the window had before. Works before the window is first shown as
  // well: it then opens so. Returns false when the window comes back with no
  // place of its own (it never came to rest as a framed window, having opened
  // fullscreen, or a quick run of toggles began before it did), for the
  // caller to place it.
  bool Set(bool fullscreen, QSize window_size);

  // The caller placed the window (it centred it): once the window stands
  // there, its place may be read.
  void Placed();

  // The window's state changed (the window manager's answer). Returns true
  // when the window manager changed it by itself and the switch now follows
  // it; the caller then sets the sizes that go with it.
  bool StateChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskForWanted();
  // A framed window out of fullscreen at the fixed size given, where the
  // window system says it is.
  bool WindowAtRest() const;
  // The window's place may be read now: it is at rest, and has been seen
  // where it was put since the last request (or that request is old).
  bool PlaceReadable() const;
  // The last request is recent enough for the window manager's answers to
  // older ones to come still.
  bool AskedLately() const;
  // The window's client area stands where fullscreen puts it.
  bool AtFullscreenPlace() const;
  // Puts the window again where it was put, if it rests elsewhere before it
  // was seen there.
  void PutBack();
  // Asks for the window at put_at_.
  void PutAt();

  QWidget& window_;
  bool wanted_ = false;
  // The client area the last time the window was at rest as a framed window.
  QRect place_;
  // Where the window was last put out of fullscreen (none: by the window manager).
  QRect put_at_;
  // The window has been seen at rest where it was put since the last request.
  bool settled_ = false;
  // How often the window was put again where it was put.
  int put_backs_ = 0;
  QElapsedTimer since_asked_;
};

}  // namespace tarvolix
