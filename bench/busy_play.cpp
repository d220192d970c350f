#include "busy_play.h"

#include <algorithm>

#include "level_generator.h"
#include "replay_recorder.h"
#include "sprite.h"

namespace tarvolix::bench {

namespace {

constexpr std::int16_t kBusyLevel = 6;
constexpr int kWarmUpTicks = 300;
constexpr std::int16_t kWrapFrom = 9000;
constexpr std::int16_t kWrapTo = 1000;

}  // namespace

BusyPlay::BusyPlay(ReplayRecorder* recorder)
    : typeface_(Typeface::Load(TARVOLIX_BENCH_FONT_FILE)), canvas_(*typeface_), sheet_(LoadSpriteSheet()),
      game_(std::make_unique<Game>(canvas_, sheet_, host_)), recorder_(recorder) {
  game_->RecordInto(recorder_);
  game_->Initialize();
  GameState& s = game_->State();
  s.Level = kBusyLevel;
  RandomSource random;
  ChangeLevel(s, random, host_.clock);
  for (int i = 0; i < kWarmUpTicks; ++i) Tick();
}

void BusyPlay::Tick() {
  GameState& s = game_->State();
  s.FireHeld = kTrue;
  s.BombHeld = kTrue;
  s.UpHeld = ToFlag(s.ShipY > 120);
  s.DownHeld = ToFlag(s.ShipY < 60);
  s.Fuel = kFullTank;
  s.ShipHit = kFalse;
  s.HitTimer = 0;
  if (s.ScrollPos > kWrapFrom) s.ScrollPos = kWrapTo;
  if (++ticks_ % 5 == 0) RestartExplosion(s, 300, 200);
  game_->MainProg();
  if (recorder_ != nullptr) recorder_->MakeRoom();
}

int BusyPlay::TerrainPixels() const {
  const GameState& s = game_->State();
  int pixels = 0;
  for (int x = 0; x < Canvas::ScaleWidth; ++x) {
    const int top = kGroundZeroRow - s.Tables.LevelMap[x + s.ScrollPos][kHeightRow];
    pixels += Canvas::ScaleHeight - std::max(top, 0);
  }
  return pixels;
}

}  // namespace tarvolix::bench
