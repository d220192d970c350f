// A replay made into a video, on one core (the bench runs this under
// taskset -c 0): how much faster than real time each format is made, how
// large it is a minute, and where the time goes: the replay's ticks (the
// canvas drawn), the blocks made from the canvas, the mixer, and the
// encoders with the muxer. Beside it, the same replay's ticks played without
// any export, as a player's window plays them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/played_game.h"
#include "play/canvas.h"
#include "play/sprite.h"
#include "play/typeface.h"
#include "replay/replayed_game.h"
#include "sound/game_sounds.h"
#include "tests/support/scripted_host.h"
#include "video/export_times.h"
#include "video/offline_sound.h"
#include "video/pixel_blocks.h"
#include "video/replay_export.h"

namespace tarvolix::bench {
namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kBytesPerMegabyte = 1e6;

// What every benchmark shares: the font, the sprites, the sounds and the game.
struct Material {
  std::unique_ptr<Typeface> typeface = Typeface::Load(TARVOLIX_BENCH_FONT_FILE);
  PixelImage sheet = LoadSpriteSheet();
  GameSounds sounds = MakeGameSounds();
  Replay replay = PlayedGame(*typeface, sheet);
};

const Material& Shared() {
  static const Material material;
  return material;
}

double Microseconds(std::chrono::nanoseconds time) { return std::chrono::duration<double, std::micro>(time).count(); }

// Per frame (per tick for the ticks) in the exporting thread's CPU time, which
// other work on the machine does not stretch; the encoders' share of it, and
// of the steady clock's time.
void SetPhaseCounters(benchmark::State& bench_state, const ExportTimes& times, const ExportResult& result,
                      std::uint32_t ticks) {
  const auto frames = static_cast<double>(result.frames);
  const auto cpu = [&times](ExportPhase phase) { return Microseconds(times.cpu[ExportTimes::Index(phase)]); };
  double cpu_total = 0;
  double spent_total = 0;
  for (std::size_t i = 0; i < kExportPhases; ++i) {
    cpu_total += Microseconds(times.cpu[i]);
    spent_total += Microseconds(times.spent[i]);
  }
  const std::size_t encoding = ExportTimes::Index(ExportPhase::kEncoding);
  bench_state.counters["tick_us_per_tick"] = cpu(ExportPhase::kTicks) / ticks;
  bench_state.counters["blocks_us_per_frame"] = cpu(ExportPhase::kBlocks) / frames;
  bench_state.counters["mixing_us_per_frame"] = cpu(ExportPhase::kMixing) / frames;
  bench_state.counters["encoding_us_per_frame"] = cpu(ExportPhase::kEncoding) / frames;
  bench_state.counters["encoding_share_percent"] = 100.0 * cpu(ExportPhase::kEncoding) / cpu_total;
  bench_state.counters["encoding_share_steady_percent"] = 100.0 * Microseconds(times.spent[encoding]) / spent_total;
}

// The whole replay into a file of the extension given, at the default scale.
void BM_Export(benchmark::State& bench_state, const char* extension) {
  const Material& m = Shared();
  if (!m.sounds.error.empty()) {
    bench_state.SkipWithError(m.sounds.error.c_str());
    return;
  }
  const std::filesystem::path target =
      std::filesystem::temp_directory_path() / ("tarvolix-video-bench" + std::string(extension));
  for (auto _ : bench_state) {
    ExportTimes times;
    const VideoExport job{m.replay, *m.typeface, m.sheet, m.sounds.bank, target, DefaultVideoScale(),
                          {},       nullptr,     &times};
    const auto start = std::chrono::steady_clock::now();
    const ExportResult result = ExportReplayVideo(job);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (result.outcome != ExportOutcome::kWritten) {
      bench_state.SkipWithError(result.reason.c_str());
      break;
    }
    const double video_seconds = static_cast<double>(result.frames) / OfflineSound::kFramesPerSecond;
    bench_state.counters["video_seconds"] = video_seconds;
    bench_state.counters["x_real_time"] = video_seconds / took.count();
    bench_state.counters["mb_per_minute"] =
        static_cast<double>(result.bytes) / kBytesPerMegabyte / (video_seconds / kSecondsPerMinute);
    SetPhaseCounters(bench_state, times, result, m.replay.ticks);
  }
  std::filesystem::remove(target);
}
// The CPU time of every thread of the process: the encoders may run their own.
BENCHMARK_CAPTURE(BM_Export, mp4, ".mp4")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, webm, ".webm")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same replay's ticks with nothing made of them: what a tick and its
// canvas cost in play, in the thread's CPU time as in the export.
void BM_ReplayTicksAlone(benchmark::State& bench_state) {
  const Material& m = Shared();
  for (auto _ : bench_state) {
    Canvas canvas(*m.typeface);
    testing::ScriptedHost host;
    host.keeps_messages_and_reports = false;
    host.shortest_wait = 1e-6;
    ReplayedGame game(m.replay, canvas, m.sheet, host);
    game.Initialize();
    const std::chrono::nanoseconds start = ThreadCpuTime();
    while (game.State().GameEnded == 0) {
      game.MainProg();
      host.Advance(1.0 / OfflineSound::kFramesPerSecond);
    }
    const std::chrono::nanoseconds took = ThreadCpuTime() - start;
    bench_state.counters["tick_us_per_tick"] = Microseconds(took) / m.replay.ticks;
    bench_state.counters["ticks"] = m.replay.ticks;
  }
}
BENCHMARK(BM_ReplayTicksAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace tarvolix::bench

BENCHMARK_MAIN();
