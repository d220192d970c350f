/*
 * Plays a recorded game in the window's field. Watch builds a Session holding the replay, its host
 * and the game replaying it, and each frame tick advances that game once or kFastTicks times. When
 * the game ends or End was called, Finish judges the outcome, drops the session, gives back the
 * font size and clears both fast flags before telling the window. A key or a pad button holds fast
 * on its own, and both are let go when the application loses focus.
 */
#include "game/replays/replay_viewer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include "game/present/replay_overlay.h"
#include "game/replays/replay_host.h"
#include "play/canvas.h"
#include "play/state_digest.h"
#include "replay/replayed_game.h"

namespace tarvolix {

// One replay under way: the recording and the game playing it again.
struct ReplayViewer::Session {
  // The game is given the replay and host declared before it, so the three fields must keep their
  // order.
  Session(Replay recorded, QWidget& window, WindowClock& clock, Canvas& canvas, const PixelImage& sprite_sheet)
      : replay(std::move(recorded)), host(window, clock), game(replay, canvas, sprite_sheet, host) {}

  Replay replay;
  ReplayHost host;
  ReplayedGame game;
};

ReplayViewer::ReplayViewer(QWidget& window, Canvas& canvas, const PixelImage& sprite_sheet, WindowClock& clock)
    : QObject(&window), window_(window), canvas_(canvas), sprite_sheet_(sprite_sheet), clock_(clock) {
  // A key held while another program takes the focus never reports its release.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
      SetFast(false);
      SetPadFast(false);
    }
  });
}

ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::Watch(Replay replay) {
  session_ = std::make_unique<Session>(std::move(replay), window_, clock_, canvas_, sprite_sheet_);
  session_->host.OnReport([this](TickEvent event) {
    if (on_report_) on_report_(event);
  });
  // Taken before the replay's game starts, so that Finish can give it back whatever that game
  // sets.
  played_font_size_ = canvas_.FontSize();
  ending_ = false;
  session_->game.Initialize();
}

const GameState* ReplayViewer::Watched() const { return session_ ? &session_->game.State() : nullptr; }

void ReplayViewer::Tick() {
  if (!Watching()) return;
  const int ticks = Fast() ? kFastTicks : 1;
  // Stops within a fast batch at the end, so the game never runs past GameEnded.
  for (int i = 0; i < ticks && !Over(); ++i) session_->game.MainProg();
  if (Over()) Finish();
  window_.update();
}

bool ReplayViewer::Over() const { return ending_ || session_->game.State().GameEnded != 0; }

void ReplayViewer::Finish() {
  Outcome outcome = Outcome::kEndedByPlayer;
  if (!ending_) {
    const bool there =
        session_->game.TookExactlyAll() && StateDigest(session_->game.State()) == session_->replay.final_state;
    outcome = there ? Outcome::kReachedItsEnd : Outcome::kStrayed;
  }
  // Dropped before the callback, so on_finished_ already sees Watching() as false.
  session_.reset();
  canvas_.SetFontSize(played_font_size_);
  key_fast_ = false;
  pad_fast_ = false;
  ending_ = false;
  if (on_finished_) on_finished_(outcome);
}

void ReplayViewer::SetFast(bool fast) { SetHeld(key_fast_, fast); }

void ReplayViewer::SetPadFast(bool fast) { SetHeld(pad_fast_, fast); }

void ReplayViewer::SetHeld(bool& held, bool fast) {
  const bool was_fast = Fast();
  // Only a replay under way runs fast.
  held = fast && Watching();
  if (Fast() != was_fast) window_.update();
}

void ReplayViewer::End() {
  if (!Watching()) return;
  ending_ = true;
  session_->host.Hurry();
}

void ReplayViewer::PaintOver(QPainter& painter, const QRectF& field) const {
  if (!Watching()) return;
  PaintReplayOverlay(painter, field, Fast(), session_->host.Message());
}

}  // namespace tarvolix
