/*
 * Wraps a game so that each tick's held controls are noted before the tick reads them. The
 * recorder begins from the carried-over state before Initialize changes that state.
 */
#include "replay/recorded_game.h"

#include "play/held_keys.h"

namespace tarvolix {

double RecordedGame::SeedNotingHost::LevelSeed() {
  const double seed = PassingHost::LevelSeed();
  recorder_.NoteSeed(seed);
  return seed;
}

RecordedGame::RecordedGame(Canvas& canvas, const PixelImage& sprite_sheet, Host& host)
    : host_(host, recorder_), game_(canvas, sprite_sheet, host_) {}

void RecordedGame::Initialize() {
  recorder_.Begin(game_.CarriedOver());
  game_.Initialize();
}

void RecordedGame::MainProg() {
  recorder_.NoteTick(HeldBitsOf(game_.State()));
  game_.MainProg();
  recorder_.MakeRoom();
}

}  // namespace tarvolix
