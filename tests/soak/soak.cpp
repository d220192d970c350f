// A long headless run of the real frame tick with a random player: many games
// and levels over many seeds, the state checked against its bounds every tick.
// Built with the sanitizers it also proves that no tick reads or writes out of bounds.
// Every game is recorded, and every finished one is played back from its
// replay file by a game of its own: the canvas every 50 ticks and the state
// it ends in must be the recorded game's.
//
//   soak [--levels N] [--seed S] [--time-limit SECONDS]
//   soak --long-game MINUTES [--seed S]   the size of the replay file of a game that long
//   soak --help

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "play/canvas.h"
#include "play/sprite.h"
#include "play/state_digest.h"
#include "play/typeface.h"
#include "replay/finished_replay.h"
#include "replay/recorded_game.h"
#include "replay/replay_file.h"
#include "replay/replayed_game.h"
#include "tests/support/scripted_host.h"

namespace tarvolix {
namespace {

constexpr double kTickSeconds = 0.02;
constexpr double kShortestWait = 1e-6;
constexpr int kMaxTicksPerLevel = 2341;
constexpr int kTicksPerMinute = 3000;
constexpr long long kTicksPerCanvasCheck = 50;

// A host whose clocks move on by one tick per frame and by the waits the game
// asks for, starting from the given clock of the day.
testing::ScriptedHost SoakHost(double start) {
  testing::ScriptedHost host;
  host.clock = start;
  host.monotonic = 0;
  // A wait's last sliver, added to a clock of many seconds, could otherwise
  // round away and leave the wait waiting forever.
  host.shortest_wait = kShortestWait;
  host.keeps_messages_and_reports = false;
  return host;
}

constexpr int kUsageError = 2;
constexpr int kFailed = 1;

constexpr const char* kUsage =
    "Usage: soak [--levels N] [--seed S] [--time-limit SECONDS]\n"
    "       soak --long-game MINUTES [--seed S]\n"
    "Flies the frame tick through N levels (default 200) with a random player seeded\n"
    "with S (default 1), checking the game's state against its bounds every tick.\n"
    "Fails when a bound breaks, or when the run has not ended after the time limit\n"
    "(default 300 s): a tick or a wait that never ends. Every finished game is played\n"
    "back from its replay file and must make the same canvas and end state.\n"
    "With --long-game, plays one game that long and prints the size of its replay file.\n";

struct Options {
  int levels = 200;
  std::uint64_t seed = 1;
  std::chrono::seconds time_limit{300};
  int long_game_minutes = 0;
};

// What the command line asks for: a run, or an end with this status after the usage.
struct Command {
  Options options;
  std::optional<int> exit_status;
};

std::optional<unsigned long long> ParseNumber(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (*text == '\0' || *text == '-' || *end != '\0') return std::nullopt;
  return value;
}

Command ParseCommand(int argc, char** argv) {
  Command command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      command.exit_status = 0;
      return command;
    }
    const std::optional<unsigned long long> value = i + 1 < argc ? ParseNumber(argv[i + 1]) : std::nullopt;
    const bool known =
        option == "--levels" || option == "--seed" || option == "--time-limit" || option == "--long-game";
    if (!known || !value) {
      std::fprintf(stderr, "soak: %s \"%s\"\n%s", known ? "no number after" : "unknown option", argv[i], kUsage);
      command.exit_status = kUsageError;
      return command;
    }
    if (option == "--levels") command.options.levels = static_cast<int>(*value);
    if (option == "--seed") command.options.seed = *value;
    if (option == "--time-limit") command.options.time_limit = std::chrono::seconds(*value);
    if (option == "--long-game") command.options.long_game_minutes = static_cast<int>(*value);
    ++i;
  }
  return command;
}

// How far the run has come, for the message when the time is up.
struct Progress {
  std::atomic<long long> ticks{0};
  std::atomic<int> levels{0};
};

// Ends the run with a clear message once the time limit has passed, also when
// a tick or a wait inside one never ends, which no check between ticks sees.
class TimeLimit {
 public:
  TimeLimit(std::chrono::seconds limit, const Progress& progress)
      : watch_([this, limit, &progress] { Watch(limit, progress); }) {}
  ~TimeLimit() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    finished_changed_.notify_one();
    watch_.join();
  }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

 private:
  void Watch(std::chrono::seconds limit, const Progress& progress) {
    std::unique_lock lock(mutex_);
    if (finished_changed_.wait_for(lock, limit, [this] { return finished_; })) return;
    std::fprintf(stderr,
                 "soak: FAILED: still running after its time limit of %lld s, at tick %lld in level %d: a tick or "
                 "a wait that never ends?\n",
                 static_cast<long long>(limit.count()), progress.ticks.load(), progress.levels.load() + 1);
    std::fflush(stderr);
    std::_Exit(kFailed);
  }

  std::mutex mutex_;
  std::condition_variable finished_changed_;
  bool finished_ = false;
  std::thread watch_;
};

// The soak's own changes to the state, beside the player's keys: a jump to
// the base, or a game hurried to its last life. A playback makes them again
// at the same ticks.
struct Nudge {
  enum class Kind { kToTheBase, kLastLife };
  long long tick;  // of the game, from 0
  Kind kind;
};

// What the soak saw of one game, beside its recording.
struct SeenGame {
  std::vector<Nudge> nudges;
  std::vector<std::uint64_t> canvas_digests;  // after every 50th tick
};

std::uint64_t CanvasDigest(const Canvas& canvas) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const std::uint32_t* pixels = canvas.Bits();
  for (int i = 0; i < Canvas::ScaleWidth * Canvas::ScaleHeight; ++i) hash = (hash ^ pixels[i]) * 0x100000001B3ULL;
  return hash;
}

void Apply(const Nudge& nudge, GameState& s) {
  if (nudge.kind == Nudge::Kind::kToTheBase) s.ScrollPos = 9360;
  if (nudge.kind == Nudge::Kind::kLastLife) s.Lives = 1;
}

// The recording of the game just flown, as the window keeps it.
Replay Finished(const RecordedGame& game) { return FinishedReplay(game.Recorder(), game.State(), "soak", 0); }

// The finished game's replay, as its file gives it back.
Replay ReplayOf(const RecordedGame& game) {
  const Replay replay = Finished(game);
  DecodedReplay read = DecodeReplay(EncodeReplay(replay));
  if (!read.replay || !(*read.replay == replay)) return {};
  return *read.replay;
}

// Plays the replay back in a game of its own; returns what differs from the
// recorded game, or nullptr.
const char* PlaybackDiffers(const Replay& replay, const SeenGame& seen, const Typeface& typeface,
                            const PixelImage& sheet) {
  if (replay.runs.empty()) return "the replay did not come back from its file";
  Canvas canvas(typeface);
  testing::ScriptedHost host = SoakHost(0);
  auto game = std::make_unique<ReplayedGame>(replay, canvas, sheet, host);
  game->Initialize();
  GameState& s = game->State();
  auto nudge = seen.nudges.begin();
  for (long long tick = 0; s.GameEnded == 0; ++tick) {
    if (tick == replay.ticks) return "the playback goes on past the recorded end";
    for (; nudge != seen.nudges.end() && nudge->tick == tick && nudge->kind == Nudge::Kind::kToTheBase; ++nudge) {
      Apply(*nudge, s);
    }
    game->MainProg();
    host.Advance(kTickSeconds);
    for (; nudge != seen.nudges.end() && nudge->tick == tick; ++nudge) Apply(*nudge, s);
    if ((tick + 1) % kTicksPerCanvasCheck == 0 &&
        CanvasDigest(canvas) != seen.canvas_digests[static_cast<std::size_t>(tick / kTicksPerCanvasCheck)]) {
      return "the canvas differs from the recorded game's";
    }
  }
  if (!game->TookExactlyAll()) return "the playback did not take exactly the recorded inputs";
  if (StateDigest(s) != replay.final_state) return "the playback ends in another state";
  return nullptr;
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

// The soak's player in a game of its own, every game it plays recorded.
struct RecordedFlight {
  explicit RecordedFlight(std::uint64_t seed)
      : typeface(Typeface::Load(TARVOLIX_TEST_FONT_FILE)),
        canvas(*typeface),
        sheet(LoadSpriteSheet()),
        host(SoakHost(static_cast<double>(seed % 86000))),
        game(std::make_unique<RecordedGame>(canvas, sheet, host)),
        s(game->State()),
        player(seed) {}

  std::unique_ptr<Typeface> typeface;
  Canvas canvas;
  PixelImage sheet;
  testing::ScriptedHost host;
  std::unique_ptr<RecordedGame> game;
  GameState& s;
  RandomPlayer player;
};

int Run(const Options& options) {
  RecordedFlight flight(options.seed);
  auto& [typeface, canvas, sheet, host, game, s, player] = flight;
  Progress progress;
  const TimeLimit time_limit(options.time_limit, progress);

  long long ticks = 0;
  int levels = 0;  // levels flown to their end, by reaching the base or by the game ending in them
  int games = 0;
  int replayed = 0;
  while (levels < options.levels) {
    game->Initialize();
    ++games;
    SeenGame seen;
    long long game_ticks = 0;
    int level_ticks = 0;
    // A quarter of the levels are flown to the base; the rest are cut short.
    int cut_at = player.Chance(0.25) ? kMaxTicksPerLevel : player.Between(1, 600);
    while (s.GameEnded == 0 && levels < options.levels) {
      player.Press(s);
      if (level_ticks == cut_at) {
        seen.nudges.push_back({game_ticks, Nudge::Kind::kToTheBase});
        Apply(seen.nudges.back(), s);
      }
      const std::int16_t level_before = s.Level;
      game->MainProg();
      host.Advance(kTickSeconds);
      ++ticks;
      ++level_ticks;
      progress.ticks.store(ticks, std::memory_order_relaxed);
      if (const char* broken = BrokenBound(s)) {
        std::printf("soak: tick %lld, level %d: %s\n", ticks, s.Level, broken);
        return kFailed;
      }
      if (s.GameEnded != 0 || s.Level != level_before) progress.levels.store(++levels, std::memory_order_relaxed);
      if (s.Level != level_before) {
        level_ticks = 0;
        cut_at = player.Chance(0.25) ? kMaxTicksPerLevel : player.Between(1, 600);
        if (player.Chance(0.1)) {  // hurry a game over now and then
          seen.nudges.push_back({game_ticks, Nudge::Kind::kLastLife});
          Apply(seen.nudges.back(), s);
        }
      }
      if (++game_ticks % kTicksPerCanvasCheck == 0) seen.canvas_digests.push_back(CanvasDigest(canvas));
    }
    if (s.GameEnded == 0) break;  // the last game, cut off by the level count
    if (const char* differs = PlaybackDiffers(ReplayOf(*game), seen, *typeface, sheet)) {
      std::printf("soak: game %d (%lld ticks, level %d, %d points): %s\n", games, game_ticks, s.Level, s.Score,
                  differs);
      return 1;
    }
    ++replayed;
  }
  std::printf(
      "soak: %lld ticks over %d levels in %d games, every tick within bounds; %d finished games played "
      "back from their replay files exactly\n",
      ticks, levels, games, replayed);
  return 0;
}

// One game of the given length with the soak's player, the ship kept flying:
// how large its replay file is.
int MeasureLongGame(const Options& options) {
  RecordedFlight flight(options.seed);
  auto& [typeface, canvas, sheet, host, game, s, player] = flight;
  game->Initialize();
  const long long ticks = static_cast<long long>(options.long_game_minutes) * kTicksPerMinute;
  for (long long tick = 0; tick < ticks; ++tick) {
    player.Press(s);
    s.ShipHit = kFalse;
    s.HitTimer = 0;
    s.Fuel = kFullTank;
    game->MainProg();
    host.Advance(kTickSeconds);
  }
  const Replay replay = Finished(*game);
  std::printf("soak: a %d-minute game (%u ticks, %d levels, %zu runs of held controls): replay file of %zu bytes\n",
              options.long_game_minutes, replay.ticks, s.Level + 1, replay.runs.size(), EncodeReplay(replay).size());
  return 0;
}

}  // namespace
}  // namespace tarvolix

int main(int argc, char** argv) {
  const tarvolix::Command command = tarvolix::ParseCommand(argc, argv);
  if (command.exit_status) return *command.exit_status;
  const tarvolix::Options& options = command.options;
  return options.long_game_minutes > 0 ? tarvolix::MeasureLongGame(options) : tarvolix::Run(options);
}
