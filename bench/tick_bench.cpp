// The frame tick's cost: a busy tick against the bytes it fundamentally has to
// write, its heap allocations, the same tick recorded as the window records
// every game, a whole level flown headless with the size of its replay file,
// and reading the largest replay file the game takes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/busy_play.h"
#include "play/held_keys.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"

namespace tarvolix::bench {
namespace {

constexpr int kRecordedFrames = 512;
constexpr int kLevelTicks = 2341;

void TimeBusyTicks(benchmark::State& bench_state, bool recorded) {
  BusyPlay play(recorded);
  const std::size_t before = AllocationCount();
  std::int64_t ticks = 0;
  for (auto _ : bench_state) {
    play.Tick();
    ++ticks;
  }
  bench_state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
                                                               static_cast<double>(std::max<std::int64_t>(ticks, 1)));
}

void BM_MainProgBusyTick(benchmark::State& bench_state) { TimeBusyTicks(bench_state, false); }
BENCHMARK(BM_MainProgBusyTick)->Unit(benchmark::kMicrosecond);

void BM_MainProgBusyTickRecorded(benchmark::State& bench_state) { TimeBusyTicks(bench_state, true); }
BENCHMARK(BM_MainProgBusyTickRecorded)->Unit(benchmark::kMicrosecond);

// What recording adds to a tick, alone: the held flags read into their bits
// and noted, and the room made after the tick, with the controls changing
// every few ticks as a player changes them. Small enough to stand out of the
// noise that a whole tick's time carries on a busy machine.
void BM_RecordingWorkPerTick(benchmark::State& bench_state) {
  constexpr int kTicksPerChange = 7;
  ReplayRecorder recorder;
  recorder.Begin(GameCarryOver{});
  GameState state;
  std::int64_t ticks = 0;
  for (auto _ : bench_state) {
    if (++ticks % kTicksPerChange == 0) state.FireHeld = ToFlag(state.FireHeld == 0);
    recorder.NoteTick(HeldBitsOf(state));
    recorder.MakeRoom();
    benchmark::DoNotOptimize(recorder.Recording().runs.data());
  }
}
BENCHMARK(BM_RecordingWorkPerTick)->Unit(benchmark::kNanosecond);

// What any tick must write, at memory speed: the whole canvas cleared, then
// as many pixels as the terrain of the same frame covers, with plain fills.
void BM_LowerBoundSameBytes(benchmark::State& bench_state) {
  std::vector<int> terrain_pixels;
  {
    BusyPlay play;
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
      play.Tick();
      terrain_pixels.push_back(play.TerrainPixels());
    }
  }
  std::vector<std::uint32_t> pixels(Canvas::ScaleWidth * Canvas::ScaleHeight);
  int frame = 0;
  for (auto _ : bench_state) {
    std::memset(pixels.data(), 0, pixels.size() * sizeof(std::uint32_t));
    std::fill_n(pixels.begin(), terrain_pixels[frame], 0xFFFF0000U);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    frame = (frame + 1) % kRecordedFrames;
  }
}
BENCHMARK(BM_LowerBoundSameBytes)->Unit(benchmark::kMicrosecond);

void BM_WholeLevel(benchmark::State& bench_state) {
  BusyPlay play;
  for (auto _ : bench_state) {
    GameState& s = play.state();
    s.ScrollPos = 0;
    for (int i = 0; i < kLevelTicks; ++i) {
      s.ShipHit = kFalse;
      s.Fuel = kFullTank;
      play.Tick();
    }
  }
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The largest replay file the game reads: a run of one tick per byte, the
// controls changing in every frame for 5.8 hours.
std::vector<std::uint8_t> LargestReplayFile() {
  Replay replay;
  replay.program_version = std::string(kMaxVersionTextBytes, '9');
  replay.seeds = {0};
  const std::size_t runs = kMaxReplayFileBytes - FileBytesBesideRuns(replay.seeds.size());
  replay.runs.reserve(runs);
  for (std::size_t i = 0; i < runs; ++i) replay.runs.push_back({static_cast<HeldBits>(i % 2), 1});
  replay.ticks = static_cast<std::uint32_t>(runs);
  return EncodeReplay(replay);
}

void BM_DecodeLargestReplay(benchmark::State& bench_state) {
  const std::vector<std::uint8_t> bytes = LargestReplayFile();
  for (auto _ : bench_state) {
    const DecodedReplay read = DecodeReplay(bytes);
    if (!read.replay) {
      bench_state.SkipWithError(read.reason.c_str());
      break;
    }
    benchmark::DoNotOptimize(read.replay->runs.data());
  }
  bench_state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes.size()));
}
BENCHMARK(BM_DecodeLargestReplay)->Unit(benchmark::kMillisecond);

// The size of the replay file of one whole level of busy play.
std::size_t WholeLevelReplayBytes() {
  BusyPlay play(true);
  ReplayRecorder& recorder = play.recorder();
  GameState& s = play.state();
  s.ScrollPos = 0;
  recorder.Begin(GameCarryOver{});
  recorder.NoteSeed(0);
  for (int i = 0; i < kLevelTicks; ++i) {
    s.ShipHit = kFalse;
    s.Fuel = kFullTank;
    play.Tick();
  }
  Replay replay = recorder.Recording();
  replay.program_version = "bench";
  return EncodeReplay(replay).size();
}

// Collects each benchmark's time per iteration for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> real_us;
  std::map<std::string, double> allocs;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      double to_us = 1.0;
      if (run.time_unit == benchmark::kMillisecond) to_us = 1000.0;
      if (run.time_unit == benchmark::kNanosecond) to_us = 0.001;
      real_us[run.benchmark_name()] = run.GetAdjustedRealTime() * to_us;
      auto it = run.counters.find("allocs_per_tick");
      if (it != run.counters.end()) allocs[run.benchmark_name()] = it->second.value;
    }
  }
};

void PrintTable(const TableReporter& r) {
  const double tick = r.real_us.at("BM_MainProgBusyTick");
  const double bound = r.real_us.at("BM_LowerBoundSameBytes");
  const double level_ms = r.real_us.at("BM_WholeLevel/iterations:5") / 1000.0;
  std::printf("\n%-44s %14s %12s\n", "figure", "measured", "goal");
  std::printf("%-44s %11.1f us %12s\n", "MainProg, busy tick", tick, "");
  std::printf("%-44s %11.1f us %12s\n", "lower bound: clear + terrain fill", bound, "");
  std::printf("%-44s %14.3f %12s\n", "heap allocations per tick", r.allocs.at("BM_MainProgBusyTick"), "0");
  std::printf("%-44s %11.1f ms %12s\n", "whole level (2341 ticks), headless", level_ms, "");
  std::printf("tick / lower bound: %.2f (goal 1.5 or less)\n", tick / bound);
  const double recorded = r.real_us.at("BM_MainProgBusyTickRecorded");
  std::printf("%-44s %11.1f us %12s\n", "MainProg, busy tick, recorded", recorded, "");
  std::printf("%-44s %14.3f %12s\n", "heap allocations per recorded tick", r.allocs.at("BM_MainProgBusyTickRecorded"),
              "0");
  std::printf("recorded tick / tick: %.3f (goal 1.02 or less)\n", recorded / tick);
  const double work_us = r.real_us.at("BM_RecordingWorkPerTick");
  std::printf("recording's own work per tick: %.1f ns, %.3f %% of a busy tick\n", work_us * 1000.0,
              100.0 * work_us / tick);
  std::printf("replay file of a whole level (%d ticks): %zu bytes\n", kLevelTicks, WholeLevelReplayBytes());
  std::printf("%-44s %11.1f ms %12s\n", "largest replay file (1 MiB) decoded",
              r.real_us.at("BM_DecodeLargestReplay") / 1000.0, "");
}

}  // namespace
}  // namespace tarvolix::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tarvolix::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  tarvolix::bench::PrintTable(reporter);
  return 0;
}
