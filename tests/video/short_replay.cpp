#include "tests/video/short_replay.h"

#include "play/canvas.h"
#include "play/held_keys.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "tests/play/play_test_support.h"
#include "tests/support/scripted_host.h"

namespace tarvolix::testing {

namespace {

constexpr HeldBits kDownFireBomb = 8 | 16 | 32;
constexpr double kTickSeconds = 0.02;

}  // namespace

Replay ShortReplay(const PixelImage& sheet) {
  Canvas canvas(TestTypeface());
  ScriptedHost host;
  RecordedGame game(canvas, sheet, host);
  game.Initialize();
  while (game.State().GameEnded == 0) {
    HoldBits(game.State(), kDownFireBomb);
    game.MainProg();
    host.SetClock(host.clock + kTickSeconds);
  }
  return FinishedReplay(game.Recorder(), game.State(), "", 0);
}

}  // namespace tarvolix::testing
