#include "game_pause.h"

#include <QApplication>
#include <QTimer>

namespace tarvolix {

GamePause::GamePause(QTimer& ticks, const bool& tick_running) : ticks_(ticks), tick_running_(tick_running) {
  // The application's state, not the window's activation: the window also
  // loses the focus to its own message boxes, which must not pause the game.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
}

void GamePause::OnPausedChanged(PausedHook hook) { hooks_.push_back(std::move(hook)); }

bool GamePause::MayPause() const {
  return ticks_.isActive() && !tick_running_ && QApplication::activeModalWidget() == nullptr;
}

void GamePause::Toggle(PauseControl control) {
  if (paused_) {
    SetPaused(false, control);
  } else if (MayPause()) {
    SetPaused(true, control);
  }
}

void GamePause::ApplicationStateChanged(Qt::ApplicationState state) {
  if (state != Qt::ApplicationActive && !paused_ && MayPause()) SetPaused(true, PauseControl::kKeyboard);
}

void GamePause::SetPaused(bool paused, PauseControl control) {
  paused_ = paused;
  if (paused) paused_by_ = control;
  if (paused) {
    ticks_.stop();
  } else {
    ticks_.start();
  }
  for (const PausedHook& hook : hooks_) hook(paused);
}

}  // namespace tarvolix
