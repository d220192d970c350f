// A long headless run of the real frame tick with a random player: many games
// and levels over many seeds, the state checked against its bounds every tick.
// Built with the sanitizers it also proves that no tick reads or writes out of bounds.
//
//   soak [--levels N] [--seed S]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "canvas.h"
#include "game.h"
#include "host.h"
#include "sprite.h"
#include "typeface.h"

namespace tarvolix {
namespace {

constexpr double kTickSeconds = 0.02;
constexpr int kMaxTicksPerLevel = 2341;

// A host whose clocks move on by one tick per frame and by the waits the game asks for.
class SoakHost : public Host {
 public:
  double clock;
  double monotonic = 0;
  explicit SoakHost(double start) : clock(start) {}
  double SecondsSinceMidnight() override { return clock; }
  double MonotonicSeconds() override { return monotonic; }
  void ShowInformation(std::string_view) override {}
  void Report(TickEvent) override {}
  void HandleEventsFor(double seconds) override { Advance(seconds); }
  void Advance(double seconds) {
    monotonic += seconds;
    clock += seconds;
    if (clock >= 86400.0) clock -= 86400.0;
  }
};

struct Options {
  int levels = 200;
  std::uint64_t seed = 1;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--levels") == 0) options.levels = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0) options.seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  return options;
}

// Holds keys for a while, then changes its mind, like a restless player.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : engine_(seed) {}

  void Press(GameState& s) {
    if (std::uniform_int_distribution<int>(0, 7)(engine_) != 0) return;
    Flag* keys[] = {&s.LeftHeld, &s.RightHeld, &s.UpHeld, &s.DownHeld, &s.FireHeld, &s.BombHeld};
    for (Flag* key : keys) *key = std::bernoulli_distribution(0.4)(engine_) ? kTrue : kFalse;
  }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }

 private:
  std::mt19937_64 engine_;
};

bool IsFlag(Flag f) { return f == kTrue || f == kFalse; }

// Every bound the game's state keeps; returns what broke, or nullptr.
const char* BrokenBound(const GameState& s) {
  if (s.Fuel > 300.0F) return "Fuel above 300";
  if (s.Fuel < -10.0F) return "Fuel far below 0";
  if (s.ScrollPos < 0 || s.ScrollPos > 9364) return "ScrollPos out of 0..9364";
  if (s.ExplPhase < 0.0F || s.ExplPhase > 3.0F) return "ExplPhase out of 0..3";
  if (s.HitTimer < 0.0F || s.HitTimer > 2.05F) return "HitTimer out of 0..2";
  if (s.Lives < 0 || s.Lives > 3) return "Lives out of 0..3";
  if (s.BombTicks < 0) return "BombTicks negative";
  if (!IsFlag(s.ShipHit) || !IsFlag(s.ShotActive) || !IsFlag(s.BombActive)) return "a flag is neither -1 nor 0";
  const BaseLib& t = s.Tables;
  for (const ObjList* list : {&t.FlyRockets, &t.GroundRockets, &t.FuelTanks, &t.Domes, &t.Mysteries, &t.Saucers}) {
    for (const GroundObj& slot : *list) {
      if (!IsFlag(slot.Active)) return "a slot flag is neither -1 nor 0";
    }
  }
  for (int i = 0; i < kStarCount; ++i) {
    if (s.StarX[i] < 0 || s.StarX[i] > 639 || s.StarY[i] < 0 || s.StarY[i] > 479) return "a star out of the sky";
  }
  return nullptr;
}

int Run(const Options& options) {
  const auto typeface = Typeface::Load(TARVOLIX_TEST_FONT_FILE);
  Canvas canvas(*typeface);
  const PixelImage sheet = LoadSpriteSheet();
  SoakHost host(static_cast<double>(options.seed % 86000));
  auto game = std::make_unique<Game>(canvas, sheet, host);
  GameState& s = game->State();
  RandomPlayer player(options.seed);

  long long ticks = 0;
  int levels = 0;  // levels flown to their end, by reaching the base or by the game ending in them
  int games = 0;
  while (levels < options.levels) {
    game->Initialize();
    ++games;
    int level_ticks = 0;
    // A quarter of the levels are flown to the base; the rest are cut short.
    int cut_at = player.Chance(0.25) ? kMaxTicksPerLevel : player.Between(1, 600);
    while (s.GameEnded == 0 && levels < options.levels) {
      player.Press(s);
      if (level_ticks == cut_at) s.ScrollPos = 9360;
      const std::int16_t level_before = s.Level;
      game->MainProg();
      host.Advance(kTickSeconds);
      ++ticks;
      ++level_ticks;
      if (const char* broken = BrokenBound(s)) {
        std::printf("soak: tick %lld, level %d: %s\n", ticks, s.Level, broken);
        return 1;
      }
      if (s.GameEnded != 0 || s.Level != level_before) ++levels;
      if (s.Level != level_before) {
        level_ticks = 0;
        cut_at = player.Chance(0.25) ? kMaxTicksPerLevel : player.Between(1, 600);
        if (player.Chance(0.1)) s.Lives = 1;  // hurry a game over now and then
      }
    }
  }
  std::printf("soak: %lld ticks over %d levels in %d games, every tick within bounds\n", ticks, levels, games);
  return 0;
}

}  // namespace
}  // namespace tarvolix

int main(int argc, char** argv) { return tarvolix::Run(tarvolix::ParseOptions(argc, argv)); }
