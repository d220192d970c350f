/*
 * Replays a game by wrapping the given host so level seeds come from the playback, and starting
 * from the recorded carry-over.
 */
#include "replay/replayed_game.h"

#include "play/held_keys.h"

namespace tarvolix {

ReplayedGame::ReplayedGame(const Replay& replay, Canvas& canvas, const PixelImage& sprite_sheet, Host& host)
    : playback_(replay), host_(host, playback_), game_(canvas, sprite_sheet, host_) {}

void ReplayedGame::Initialize() {
  game_.CarryOver(playback_.Recorded().start);
  game_.Initialize();
}

void ReplayedGame::MainProg() {
  // The recorded controls are held before the tick so that the game's tick reads them.
  HoldBits(game_.State(), playback_.NextTick());
  game_.MainProg();
}

}  // namespace tarvolix
