#pragma once

#include <memory>

#include "play/canvas.h"
#include "play/game.h"
#include "play/pixel_image.h"
#include "play/typeface.h"
#include "replay/recorded_game.h"
#include "replay/replay_recorder.h"
#include "tests/support/scripted_host.h"

namespace tarvolix::bench {

// A game in steady, busy play: a late level with targets on screen, and the
// shot, the bomb and an explosion always under way. The ship never dies.
class BusyPlay {
 public:
  // Recorded, the game is recorded from its start, as the window records
  // every game.
  explicit BusyPlay(bool recorded = false);
  void Tick();
  Canvas& canvas() { return canvas_; }
  GameState& state() { return game_.State(); }
  // The recording of a recorded game, which a benchmark may begin anew.
  ReplayRecorder& recorder() { return recorded_->Recorder(); }
  // Pixels the terrain of the current frame covers on the canvas.
  int TerrainPixels() const;

 private:
  std::unique_ptr<Typeface> typeface_;
  Canvas canvas_;
  PixelImage sheet_;
  // Clocks that only move when told to; messages are answered at once.
  testing::ScriptedHost host_;
  // The game is either recorded or not.
  std::unique_ptr<RecordedGame> recorded_;
  std::unique_ptr<Game> not_recorded_;
  Game& game_;
  int ticks_ = 0;
};

}  // namespace tarvolix::bench
