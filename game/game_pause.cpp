#include "game/game_pause.h"

#include <QGuiApplication>

#include "game/base/window_mode.h"

namespace tarvolix {

GamePause::GamePause(WindowMode& mode) : mode_(mode) {
  // The application's state, not the window's activation: the window also
  // loses the focus to its own message boxes, which must not pause the game.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
  // Ending a paused replay goes on through the mode as well.
  mode_.OnChanged([this] { ModeChanged(); });
}

void GamePause::OnPausedChanged(PausedHook hook) { hooks_.push_back(std::move(hook)); }

bool GamePause::Paused() const { return mode_.Paused(); }

void GamePause::Toggle(PauseControl control) {
  if (mode_.Paused()) {
    mode_.GoOn();
  } else if (mode_.MayPause()) {
    Pause(control);
  }
}

void GamePause::ApplicationStateChanged(Qt::ApplicationState state) {
  if (state != Qt::ApplicationActive && !mode_.Paused() && mode_.MayPause()) Pause(PauseControl::kKeyboard);
}

void GamePause::Pause(PauseControl control) {
  paused_by_ = control;
  mode_.Pause();
}

void GamePause::ModeChanged() {
  if (mode_.Paused() == paused_) return;
  paused_ = mode_.Paused();
  for (const PausedHook& hook : hooks_) hook(paused_);
}

}  // namespace tarvolix
