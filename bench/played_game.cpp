#include "bench/played_game.h"

#include "play/canvas.h"
#include "play/held_keys.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "tests/support/scripted_host.h"

namespace tarvolix::bench {

namespace {

constexpr HeldBits kRightUpFire = 2 | 4 | 16;
constexpr HeldBits kBomb = 32;
constexpr double kTickSeconds = 0.02;
// A clock of the day with which the first level's course reaches the base.
constexpr double kClock = 36000.0;
// Every so many ticks a bomb, after the first level.
constexpr int kTicksPerBomb = 16;

}  // namespace

Replay PlayedGame(const Typeface& typeface, const PixelImage& sheet) {
  Canvas canvas(typeface);
  testing::ScriptedHost host;
  host.clock = kClock;
  host.monotonic = 0;
  host.shortest_wait = 1e-6;
  host.keeps_messages_and_reports = false;
  RecordedGame game(canvas, sheet, host);
  game.Initialize();
  GameState& s = game.State();
  for (int tick = 0; s.GameEnded == 0; ++tick) {
    const bool bomb = s.Level > 0 && tick % kTicksPerBomb == 0;
    HoldBits(s, static_cast<HeldBits>(kRightUpFire | (bomb ? kBomb : 0)));
    game.MainProg();
    host.clock += kTickSeconds;
  }
  return FinishedReplay(game.Recorder(), s, "bench", 0);
}

}  // namespace tarvolix::bench
