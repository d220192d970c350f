#pragma once

#include "play/canvas.h"
#include "play/game.h"
#include "play/game_state.h"
#include "play/pixel_image.h"
#include "replay/passing_host.h"
#include "replay/replay.h"
#include "replay/replay_playback.h"

namespace tarvolix {

// A recorded game played again, from outside the game: it starts from what
// the recorded game carried over, the game asks its level seeds of a host
// that answers with the recorded ones, and each tick holds the recorded
// controls before the game's tick reads them. The host given here answers
// everything else the game asks.
class ReplayedGame {
 public:
  // The replay, the canvas, the sprite sheet and the host must outlive the replayed game.
  ReplayedGame(const Replay& replay, Canvas& canvas, const PixelImage& sprite_sheet, Host& host);

  ReplayedGame(const ReplayedGame&) = delete;
  ReplayedGame& operator=(const ReplayedGame&) = delete;

  // Starts the recorded game from what it carried over.
  void Initialize();

  // One frame of the recorded game, with the controls held then.
  void MainProg();

  GameState& State() { return game_.State(); }
  const GameState& State() const { return game_.State(); }

  // Every recorded seed and tick has been taken, and nothing more was asked for.
  bool TookExactlyAll() const { return playback_.TookExactlyAll(); }

 private:
  // Answers each level seed with the next recorded one.
  class RecordedSeedsHost final : public PassingHost {
   public:
    RecordedSeedsHost(Host& beneath, ReplayPlayback& playback) : PassingHost(beneath), playback_(playback) {}
    double LevelSeed() override { return playback_.NextSeed(); }

   private:
    ReplayPlayback& playback_;
  };

  ReplayPlayback playback_;
  RecordedSeedsHost host_;
  Game game_;
};

}  // namespace tarvolix
