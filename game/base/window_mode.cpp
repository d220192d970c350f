/*
 * Keeps the window's activity, pause, open-box and tick flags. From them it decides whether the
 * frame timer runs. Each transition sets its flag, adjusts the timer and then calls every hook in
 * order. The box flag follows WindowBlocked and WindowUnblocked on the window. The tick flag lasts
 * as long as a Tick object.
 */
#include "game/base/window_mode.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tarvolix {

// Parented to the window, this object is deleted with it.
WindowMode::WindowMode(QWidget& window, QTimer& ticks) : QObject(&window), window_(window), ticks_(ticks) {
  window_.installEventFilter(this);
}

void WindowMode::OnChanged(ChangeHook hook) { hooks_.push_back(std::move(hook)); }

bool WindowMode::MayPause() const {
  const bool running = activity_ == Activity::kPlaying || activity_ == Activity::kWatching;
  return running && !paused_ && !tick_running_ && !box_open_;
}

void WindowMode::Play() { SetActivity(Activity::kPlaying); }

void WindowMode::Watch() { SetActivity(Activity::kWatching); }

void WindowMode::BackToMenu() { SetActivity(Activity::kMenu); }

void WindowMode::End() { SetActivity(Activity::kEnding); }

void WindowMode::SetActivity(Activity activity) {
  activity_ = activity;
  // Only play and a replay pause; what follows them starts unpaused.
  paused_ = false;
  RunTicksAsDoing();
  Changed();
}

void WindowMode::Pause() {
  if (!MayPause()) return;
  paused_ = true;
  RunTicksAsDoing();
  Changed();
}

void WindowMode::GoOn() {
  // Going on is not gated by MayPause, only by being paused.
  if (!paused_) return;
  paused_ = false;
  RunTicksAsDoing();
  Changed();
}

void WindowMode::RunTicksAsDoing() {
  const bool run = (activity_ == Activity::kPlaying || activity_ == Activity::kWatching) && !paused_;
  // The isActive checks keep a running timer from being started again, which would restart its
  // interval.
  if (run && !ticks_.isActive()) ticks_.start();
  if (!run && ticks_.isActive()) ticks_.stop();
}

WindowMode::Tick::Tick(WindowMode& mode) : mode_(mode) { mode_.tick_running_ = true; }

WindowMode::Tick::~Tick() { mode_.tick_running_ = false; }

bool WindowMode::eventFilter(QObject* watched, QEvent* event) {
  // A modal box blocks the window while it is open, however deeply nested.
  if (watched == &window_ && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
    box_open_ = event->type() == QEvent::WindowBlocked;
    Changed();
  }
  // Returning false lets the window still receive every event.
  return false;
}

void WindowMode::Changed() {
  for (const ChangeHook& hook : hooks_) hook();
}

}  // namespace tarvolix
