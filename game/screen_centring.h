#pragma once

#include <functional>

#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

class QWidget;

namespace tarvolix {

// Moves the window so that its whole frame, title bar and borders included,
// is centred on the available area of its screen. Before a window manager has
// framed the window (or with none) the frame is the client area alone.
void CentreOnScreen(QWidget& window);

// The room the screen's available area leaves the window's client area: the
// area less the frame around the client (none before the window is framed),
// in logical pixels.
QSize RoomForClientArea(const QWidget& window);

// Centres the window as it opens and whenever asked: at once by what is known
// of its frame, and, while the window has none yet, once more when the window
// manager has framed it and the frame has settled (a frame's size is known
// only then, and a window manager may move and frame a window in more than
// one step). Later moves are left to the player.
//
// The frame is looked for often for a few seconds after each centring and
// each move while none is known, then now and then up to half a minute (a
// window manager on a busy machine may frame the window that late, without
// moving it), then no more: with no window manager, or fullscreen, nothing
// runs after that.
class ScreenCentring : public QObject {
 public:
  // The frame counts as settled when two looks one interval apart find it the same.
  static constexpr int kCheckMs = 50;
  static constexpr int kChecks = 60;
  static constexpr int kSlowCheckMs = 500;
  static constexpr int kSlowChecks = 54;

  // Becomes a child of the window, and centres it.
  explicit ScreenCentring(QWidget& window);

  // Centres the window again.
  void Centre();

  // Runs when the window has been framed, before it is centred by its frame.
  void OnFramed(std::function<void()> hook) { on_framed_ = std::move(hook); }
  // Runs each time the window has been moved to the centre.
  void OnCentred(std::function<void()> hook) { on_centred_ = std::move(hook); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchFrame();
  void CheckFrame();
  void CentreNow();

  QWidget& window_;
  // Centring by the frame waits for it.
  bool waiting_for_frame_ = false;
  QTimer check_;
  int checks_left_ = 0;
  QRect last_frame_;
  std::function<void()> on_framed_;
  std::function<void()> on_centred_;
};

}  // namespace tarvolix
