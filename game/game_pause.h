#pragma once

#include <functional>
#include <vector>

#include <QObject>

class QTimer;

namespace tarvolix {

// What paused the game, named as the way to go on: the keyboard (P, Pause, or
// another program taking the focus) or a pad's Start.
enum class PauseControl { kKeyboard, kPadStart };

// Pausing the game in play. Paused, the frame timer is stopped, so no tick
// runs and nothing else wakes the program for it; going on starts the timer
// again. Pausing is only possible in play between two ticks: the level-end
// box and the game-over wait run inside a tick, and the menu has no running
// timer. The game pauses by itself when another program takes the focus, and
// only the player makes it go on.
class GamePause : public QObject {
 public:
  using PausedHook = std::function<void(bool paused)>;

  // The frame timer and the window's "a tick runs now" must outlive this.
  GamePause(QTimer& ticks, const bool& tick_running);

  // Runs after every change, in the order added: what else pauses with the
  // game (the held keys, the picture, the sound).
  void OnPausedChanged(PausedHook hook);

  bool Paused() const { return paused_; }
  // What paused the game last.
  PauseControl PausedBy() const { return paused_by_; }

  // P, Pause or a pad's Start in play: pauses, or goes on when paused.
  void Toggle(PauseControl control = PauseControl::kKeyboard);

  // The application is no longer the one the player works with.
  void ApplicationStateChanged(Qt::ApplicationState state);

 private:
  // In play between two ticks, with no message box open.
  bool MayPause() const;
  void SetPaused(bool paused, PauseControl control);

  QTimer& ticks_;
  const bool& tick_running_;
  bool paused_ = false;
  PauseControl paused_by_ = PauseControl::kKeyboard;
  std::vector<PausedHook> hooks_;
};

}  // namespace tarvolix
