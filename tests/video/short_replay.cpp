/*
 * Records short games for the video tests. Each game is played to GAME OVER on a scripted host,
 * with the held controls chosen by a player function before every tick, and the recording is then
 * finished into a Replay. The host answers its day clock as the level seed; that clock starts at
 * the value given and steps by one tick's length after each tick.
 */
#include "tests/video/short_replay.h"

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/held_keys.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "tests/play/play_test_support.h"
#include "tests/support/scripted_host.h"

namespace tarvolix::testing {

namespace {

constexpr HeldBits kRightUpFire = 2 | 4 | 16;
constexpr HeldBits kDownFireBomb = 8 | 16 | 32;
constexpr double kTickSeconds = 0.02;

// Plays to GAME OVER from the clock given, the controls held as the player chooses.
template <typename Player>
Replay Recorded(const PixelImage& sheet, double clock, Player player) {
  Canvas canvas(TestTypeface());
  ScriptedHost host;
  host.clock = clock;
  RecordedGame game(canvas, sheet, host);
  game.Initialize();
  while (game.State().GameEnded == 0) {
    // The controls are set before the tick runs, so that tick reads them.
    HoldBits(game.State(), player(game.State()));
    game.MainProg();
    // Only the day clock moves here; the monotonic clock stays where it is.
    host.SetClock(host.clock + kTickSeconds);
  }
  return FinishedReplay(game.Recorder(), game.State(), "", 0);
}

}  // namespace

Replay ShortReplay(const PixelImage& sheet) {
  return Recorded(sheet, 36000.0, [](const GameState&) { return kDownFireBomb; });
}

Replay ReplayAcrossALevelEnd(const PixelImage& sheet) {
  // Holds right, up and fire while Level is 0, then plays as ShortReplay does.
  return Recorded(sheet, 36000.0, [](const GameState& s) { return s.Level == 0 ? kRightUpFire : kDownFireBomb; });
}

}  // namespace tarvolix::testing
