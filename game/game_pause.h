#pragma once

#include <functional>
#include <vector>

#include <QObject>

namespace tarvolix {

class WindowMode;

// What paused the game, named as the way to go on: the keyboard (P, Pause, or
// another program taking the focus) or a pad's Start.
enum class PauseControl { kKeyboard, kPadStart };

// Pausing the game in play or a replay. Paused, the window's mode stops the
// frame timer, so no tick runs and nothing else wakes the program for it;
// going on starts the timer again. Pausing is only possible between two
// ticks with no box open (WindowMode::MayPause): the level-end box and the
// game-over wait run inside a tick, and the menu has no game to pause. The
// game pauses by itself when another program takes the focus, and only the
// player makes it go on.
class GamePause : public QObject {
 public:
  using PausedHook = std::function<void(bool paused)>;

  // The window's mode, which holds whether the game is paused, must outlive this.
  explicit GamePause(WindowMode& mode);

  // Runs after every change, in the order added: what else pauses with the
  // game (the held keys, the picture, the sound).
  void OnPausedChanged(PausedHook hook);

  bool Paused() const;
  // What paused the game last.
  PauseControl PausedBy() const { return paused_by_; }

  // P, Pause or a pad's Start in play: pauses, or goes on when paused.
  void Toggle(PauseControl control = PauseControl::kKeyboard);

  // The application is no longer the one the player works with.
  void ApplicationStateChanged(Qt::ApplicationState state);

 private:
  void Pause(PauseControl control);
  // Every change of the mode: the hooks hear those of the pause.
  void ModeChanged();

  WindowMode& mode_;
  // The pause as the hooks last heard it.
  bool paused_ = false;
  PauseControl paused_by_ = PauseControl::kKeyboard;
  std::vector<PausedHook> hooks_;
};

}  // namespace tarvolix
