#pragma once

#include "play/canvas.h"
#include "play/game.h"
#include "play/game_state.h"
#include "play/pixel_image.h"
#include "replay/passing_host.h"
#include "replay/replay_recorder.h"

namespace tarvolix {

// A game recorded as it is played, from outside the game. The game asks its
// level seeds of a host that notes each one on its way from the host given
// here, a level start inside a tick as well; each tick notes the held
// controls the game is about to read, runs the game's tick, and then makes
// room for the next tick's notes, so that the tick itself allocates nothing.
class RecordedGame {
 public:
  // The canvas, the sprite sheet and the host must outlive the recorded game.
  RecordedGame(Canvas& canvas, const PixelImage& sprite_sheet, Host& host);

  RecordedGame(const RecordedGame&) = delete;
  RecordedGame& operator=(const RecordedGame&) = delete;

  // "Play": a new game, its recording begun from what the last game left.
  void Initialize();

  // One frame of the game, the held-key flags of the state as the caller set them.
  void MainProg();

  Game& game() { return game_; }
  GameState& State() { return game_.State(); }
  const GameState& State() const { return game_.State(); }

  // The recording of the game under way or just finished.
  const ReplayRecorder& Recorder() const { return recorder_; }
  ReplayRecorder& Recorder() { return recorder_; }

 private:
  // Notes each level seed the game is given.
  class SeedNotingHost final : public PassingHost {
   public:
    SeedNotingHost(Host& beneath, ReplayRecorder& recorder) : PassingHost(beneath), recorder_(recorder) {}
    double LevelSeed() override;

   private:
    ReplayRecorder& recorder_;
  };

  ReplayRecorder recorder_;
  SeedNotingHost host_;
  Game game_;
};

}  // namespace tarvolix
