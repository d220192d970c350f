/*
 * Drives the game under steady heavy load for benchmarks. BusyPlay builds a game, recorded or not,
 * on a scripted host, jumps it to level 6 and runs 300 warm-up ticks; each Tick then forces input
 * and state so the ship keeps firing, steering and living. TerrainPixels counts the ground pixels
 * on screen at the current scroll position.
 */
#include "bench/busy_play.h"

#include <algorithm>

#include "play/level_generator.h"
#include "play/sprite.h"

namespace tarvolix::bench {

namespace {

constexpr std::int16_t kBusyLevel = 6;
constexpr int kWarmUpTicks = 300;
// Once scrolling passes kWrapFrom it jumps back to kWrapTo, so a long run never reaches the end of
// the level map.
constexpr std::int16_t kWrapFrom = 9000;
constexpr std::int16_t kWrapTo = 1000;
constexpr double kClock = 40000.0;

// A host with fixed clock and monotonic values that keeps no messages or reports.
testing::ScriptedHost BenchHost() {
  testing::ScriptedHost host;
  host.clock = kClock;
  host.monotonic = 0;
  host.keeps_messages_and_reports = false;
  return host;
}

}  // namespace

// game_ refers to whichever of the two games was made, so later code calls through game_ without
// checking the mode.
BusyPlay::BusyPlay(bool recorded)
    : typeface_(Typeface::Load(TARVOLIX_BENCH_FONT_FILE)),
      canvas_(*typeface_),
      sheet_(LoadSpriteSheet()),
      host_(BenchHost()),
      recorded_(recorded ? std::make_unique<RecordedGame>(canvas_, sheet_, host_) : nullptr),
      not_recorded_(recorded ? nullptr : std::make_unique<Game>(canvas_, sheet_, host_)),
      game_(recorded ? recorded_->game() : *not_recorded_) {
  // A recorded game is initialized through its recorder, which wraps the game.
  if (recorded_) {
    recorded_->Initialize();
  } else {
    game_.Initialize();
  }
  GameState& s = game_.State();
  s.Level = kBusyLevel;
  RandomSource random;
  // Changing the level before the warm-up lets the ticks start on level 6.
  ChangeLevel(s, random, host_.clock);
  for (int i = 0; i < kWarmUpTicks; ++i) Tick();
}

void BusyPlay::Tick() {
  GameState& s = game_.State();
  s.FireHeld = kTrue;
  s.BombHeld = kTrue;
  // Up is held above row 120 and down below row 60, so the ship is kept between those rows.
  s.UpHeld = ToFlag(s.ShipY > 120);
  s.DownHeld = ToFlag(s.ShipY < 60);
  // Fuel is refilled and any hit cleared on every tick, so the ship never runs out of fuel or dies
  // during the run.
  s.Fuel = kFullTank;
  s.ShipHit = kFalse;
  s.HitTimer = 0;
  if (s.ScrollPos > kWrapFrom) s.ScrollPos = kWrapTo;
  // Every fifth tick starts an explosion again at (300, 200), keeping one always on screen.
  if (++ticks_ % 5 == 0) RestartExplosion(s, 300, 200);
  if (recorded_) {
    recorded_->MainProg();
  } else {
    game_.MainProg();
  }
}

int BusyPlay::TerrainPixels() const {
  const GameState& s = game_.State();
  int pixels = 0;
  for (int x = 0; x < Canvas::ScaleWidth; ++x) {
    // For each screen column, the terrain top is the map height subtracted from kGroundZeroRow; a
    // top above the screen is clamped to row 0 before counting the rows below it.
    const int top = kGroundZeroRow - s.Tables.LevelMap[x + s.ScrollPos][kHeightRow];
    pixels += Canvas::ScaleHeight - std::max(top, 0);
  }
  return pixels;
}

}  // namespace tarvolix::bench
