#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QObject>

#include "game/base/program_end.h"
#include "game/input/gamepads.h"
#include "game/input/key_preview.h"
#include "game/replays/replay_viewer.h"

class QPainter;
class QRectF;
class QWidget;

namespace tarvolix {

class Canvas;
class MenuPanel;
class RankingKeeper;
class SoundOutput;
class WindowClock;
class WindowMode;
struct PixelImage;

// Watching the ranking's replays in the window (RankingKeeper keeps them):
// at the menu a click on a score with a replay, or R for the best, watches
// it in the field, where F held plays four times as fast, P pauses and Esc
// ends it; then the menu comes back. A pad does the same with its own
// buttons: the north one for the best, the south one held for fast, Start to
// pause, the east one or Back to end. A replay that cannot be played says why
// in a warning box, and one that does not come to the end it recorded says
// so at its end.
class WindowReplays : public QObject {
 public:
  // Everything given must outlive this; the game's frame timer plays the
  // replays too (the window's mode runs it while one is watched), the
  // window's tick handler handing its ticks over.
  WindowReplays(QWidget& window, MenuPanel& panel, WindowMode& mode, RankingKeeper& ranking, Canvas& canvas,
                const PixelImage& sprite_sheet, WindowClock& clock, SoundOutput& sound);

  bool Watching() const { return viewer_.Watching(); }
  const ReplayViewer& viewer() const { return viewer_; }
  // The frame timer's tick while watching.
  void Tick() { viewer_.Tick(); }

  // R, F and Esc, pressed or let go.
  void KeyPressed(WindowKey key);
  void KeyReleased(WindowKey key);

  // A press on a pad, with no message box open: the north button at the menu
  // watches the best replay, once the pads' reading is over; the east button
  // or Back ends the replay watched. True when the press was the replays'.
  bool PadPressed(PadButton button);
  // Whether a pad holds its south button, read with each tick while watching.
  void PadHoldsFast(bool held) { viewer_.SetPadFast(held); }

  // --replay: watches it at once, then ends the program.
  void WatchAndEnd(Replay replay, EndProgram end_program);
  // Told why, as soon as a replay watched with --replay has played to
  // another end than it recorded, before the box that says so.
  void OnStrayedBeforeEnd(std::function<void(std::string_view why)> handler) { on_strayed_ = std::move(handler); }

  // What is shown over the field while watching.
  void PaintOver(QPainter& painter, const QRectF& field) const { viewer_.PaintOver(painter, field); }

 private:
  // R, or a pad's north button: the best replay, when there is one.
  void WatchBest();
  void WatchPlace(int place);
  void Watch(Replay replay);
  void EndReplay();
  void AfterReplay(ReplayViewer::Outcome outcome);

  QWidget& window_;
  MenuPanel& panel_;
  WindowMode& mode_;
  RankingKeeper& ranking_;
  Canvas& canvas_;
  ReplayViewer viewer_;
  // Set for --replay: the program ends with the replay.
  EndProgram end_after_;
  std::function<void(std::string_view)> on_strayed_;
  // Who recorded the replay watched: what its end says when it strays.
  std::string watched_version_;
};

}  // namespace tarvolix
