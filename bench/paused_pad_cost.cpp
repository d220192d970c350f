// What a paused game costs with a pad plugged in: the program's own frmMain
// under a real X server, a game started and paused, SDL's virtual pad plugged
// in, the process's CPU time and its voluntary context switches (each a
// wakeup) over 10 seconds; then the same with the pad unplugged. Prints
// "pad_cpu_percent pad_wakeups_per_second no_pad_cpu_percent no_pad_wakeups_per_second".
// (SDL's virtual pad lives in the process that made it, so the real program
// cannot be given one from outside.)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <SDL.h>

#include "bench/program_folder.h"
#include "files/posix_file_store.h"
#include "game/base/window_clock.h"
#include "game/frm_main.h"
#include "game/game_pause.h"
#include "game/input/gamepads.h"
#include "game/player_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSoundRestMs = 3000;
constexpr int kSettleMs = 1000;
constexpr int kMeasureMs = 10000;

void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Usage {
  double cpu_seconds;
  long switches;
};

Usage Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw};
}

// "cpu_percent wakeups_per_second" of the process over the measurement, events handled meanwhile.
void MeasureAndPrint() {
  RunEventsFor(kSettleMs);
  const Usage before = Now();
  const Clock::time_point start = Clock::now();
  RunEventsFor(kMeasureMs);
  const Usage after = Now();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.3f %.1f ", 100 * (after.cpu_seconds - before.cpu_seconds) / seconds,
              static_cast<double>(after.switches - before.switches) / seconds);
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  const std::filesystem::path folder = tarvolix::MakeProgramFolder("tarvolix-paused");
  tarvolix::PosixFileStore store;
  tarvolix::PlayerSettings settings(QString::fromStdString((folder / "tarvolix.conf").string()));
  tarvolix::SystemClock clock;
  tarvolix::frmMain window(folder, store, settings, clock, [] {});
  window.show();
  window.activateWindow();
  RunEventsFor(kSettleMs);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    std::fprintf(stderr, "paused_pad_cost: SDL's game controllers did not start\n");
    return 1;
  }

  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&description);
  window.Parts().pads.Poll();
  if (index < 0 || window.Parts().pads.Connected() != 1) {
    std::fprintf(stderr, "paused_pad_cost: no virtual pad: %s\n", SDL_GetError());
    return 1;
  }
  window.Command1_Click(0);
  window.Parts().pause.Toggle();
  if (!window.Parts().pause.Paused() || !window.Parts().pads.PollingIdle()) {
    std::fprintf(stderr, "paused_pad_cost: the game did not pause with the pad read\n");
    return 1;
  }
  // A pause lasts: the sound device, still open from the game's start, rests
  // after its seconds of silence, and what is left is the pause's own cost.
  RunEventsFor(kSoundRestMs);
  MeasureAndPrint();

  SDL_JoystickDetachVirtual(index);
  RunEventsFor(kSettleMs);
  if (window.Parts().pads.Connected() != 0 || window.Parts().pads.PollingIdle()) {
    std::fprintf(stderr, "paused_pad_cost: the pad was still read after unplugging it\n");
    return 1;
  }
  MeasureAndPrint();
  std::printf("\n");
  std::filesystem::remove_all(folder);
  return 0;
}
