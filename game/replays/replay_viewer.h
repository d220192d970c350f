#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "play/host.h"
#include "replay/replay.h"

class QPainter;
class QRectF;
class QWidget;

namespace tarvolix {

class Canvas;
class WindowClock;
struct GameState;
struct PixelImage;

// Watching a recorded game in the window's field. The replay is played by a
// game of its own through the same frame tick, drawn on the window's canvas:
// one tick for each tick of the frame timer, four while F or a pad's south
// button is held. Pausing
// works as in play, since it stops the frame timer; the window's mode runs
// that timer while a replay is watched. The level-end message
// shows over the field for two seconds; GAME OVER waits as in play. Nothing
// of the ranking or of the games played is touched.
class ReplayViewer : public QObject {
 public:
  static constexpr int kFastTicks = 4;

  // How a replay ended: cut short by the player, or played to its end and
  // there in the recorded state, or somewhere else (made under other rules).
  enum class Outcome { kEndedByPlayer, kReachedItsEnd, kStrayed };

  // The window, canvas, sheet and clock must outlive the viewer.
  ReplayViewer(QWidget& window, Canvas& canvas, const PixelImage& sprite_sheet, WindowClock& clock);
  ~ReplayViewer() override;

  // What the window does with each event of the replay (its sound) and at its end.
  void OnReport(std::function<void(TickEvent)> handler) { on_report_ = std::move(handler); }
  void OnFinished(std::function<void(Outcome)> handler) { on_finished_ = std::move(handler); }

  bool Watching() const { return session_ != nullptr; }
  // The state of the game playing the replay; none when none is watched.
  const GameState* Watched() const;
  bool Fast() const { return key_fast_ || pad_fast_; }

  // Starts the replay; the frame timer plays it from now on.
  void Watch(Replay replay);

  // The frame timer's tick while watching: one tick of the replay, or four
  // while fast. At its end the window is told.
  void Tick();

  // F held or let go.
  void SetFast(bool fast);
  // A pad's south button held or let go. Either of the two held makes the
  // replay fast: letting go of one leaves the other's.
  void SetPadFast(bool fast);

  // Esc: the replay ends with the next tick of the frame timer, a message or
  // a wait under way ending at once.
  void End();

  // "REPLAY" and any message over the field, while watching.
  void PaintOver(QPainter& painter, const QRectF& field) const;

 private:
  struct Session;

  bool Over() const;
  void Finish();
  void SetHeld(bool& held, bool fast);

  QWidget& window_;
  Canvas& canvas_;
  const PixelImage& sprite_sheet_;
  WindowClock& clock_;
  std::unique_ptr<Session> session_;
  // The canvas's font for the games played, given back after a replay.
  float played_font_size_ = 0;
  bool key_fast_ = false;
  bool pad_fast_ = false;
  bool ending_ = false;
  std::function<void(TickEvent)> on_report_;
  std::function<void(Outcome)> on_finished_;
};

}  // namespace tarvolix
