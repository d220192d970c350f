// Tick pacing in the real window: the program's own frmMain under a real X
// server, a game started with Play, and the time of every Timer1 timeout
// recorded for 10 seconds. Prints "median_ms p99_ms max_ms intervals"; with
// --intervals, every interval first, one a line.
//
// The ship is kept alive from the recording connection, which runs after the
// tick's own: a crash or an empty tank would otherwise end the game midway.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "bench/program_folder.h"
#include "files/posix_file_store.h"
#include "game/base/window_clock.h"
#include "game/frm_main.h"
#include "game/player_settings.h"
#include "replay/recorded_game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartAfterMs = 500;
constexpr int kWarmUpMs = 1000;
constexpr int kRecordMs = 10000;
constexpr int kEndAfterMs = 100;

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);

  // A fresh folder, so the ranking file is the program's default one.
  const std::filesystem::path folder = tarvolix::MakeProgramFolder("tarvolix-pacing");
  tarvolix::PosixFileStore store;
  // Quitting closes the window, and closing would end the program at once:
  // here it only lets the recording finish.
  tarvolix::PlayerSettings settings(QString::fromStdString((folder / "tarvolix.conf").string()));
  tarvolix::SystemClock clock;
  tarvolix::frmMain window(folder, store, settings, clock, [] {});

  std::vector<Clock::time_point> ticks;
  ticks.reserve(2 * kRecordMs / tarvolix::frmMain::kTimerIntervalMs);
  Clock::time_point record_from = Clock::time_point::max();
  Clock::time_point record_to = Clock::time_point::max();

  QObject::connect(&window.Parts().Timer1, &QTimer::timeout, &window, [&] {
    const Clock::time_point now = Clock::now();
    if (now >= record_from && now < record_to) ticks.push_back(now);
    tarvolix::GameState& state = window.Parts().game->State();
    state.ShipHit = tarvolix::kFalse;
    state.HitTimer = 0;
    state.Fuel = tarvolix::kFullTank;
  });

  window.show();
  QTimer::singleShot(kStartAfterMs, &window, [&] {
    window.activateWindow();
    window.Command1_Click(0);
    record_from = Clock::now() + std::chrono::milliseconds(kWarmUpMs);
    record_to = record_from + std::chrono::milliseconds(kRecordMs);
    QTimer::singleShot(kWarmUpMs + kRecordMs + kEndAfterMs, Qt::PreciseTimer, &application, &QApplication::quit);
  });
  QApplication::exec();

  std::vector<double> intervals;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    intervals.push_back(std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count());
  }
  std::filesystem::remove_all(folder);
  if (argc > 1 && std::string(argv[1]) == "--intervals") {
    for (double interval : intervals) std::printf("%.2f\n", interval);
  }
  if (intervals.empty()) {
    std::fprintf(stderr, "tick_pacing: no ticks recorded\n");
    return 1;
  }
  std::printf("%.2f %.2f %.2f %zu\n", Percentile(intervals, 0.5), Percentile(intervals, 0.99),
              *std::max_element(intervals.begin(), intervals.end()), intervals.size());
  return 0;
}
