// Watches the real program from outside, as an X client of its own, for the
// measurements a player's machine would see:
//
//   window_probe map-time PROGRAM
//       Starts PROGRAM and prints the milliseconds from its exec to the
//       MapNotify of its top-level window, then ends it.
//   window_probe first-frame PROGRAM
//       The same, and then on to the first frame on the screen: the menu
//       painted in the window (the Play button's light face where the black
//       root showed through). Prints "map_ms frame_ms".
//   window_probe lives-mark WINDOW [X Y SCALE]
//       Prints a signature of the white pixels where the status line shows
//       the lives: it changes when a life is lost. With X Y SCALE, the canvas
//       is shown SCALE times enlarged at (X, Y) of the window (SCALE may be
//       fractional: the field filling a screen).
//   window_probe game-over-cpu WINDOW PID
//       Waits for the game-over wait (the picture stops changing while the
//       menu is hidden), releases the Down key that was held to get there (so
//       its auto-repeat does not count), measures the CPU time of PID inside
//       the wait from /proc/PID/stat (and, without its 10 ms steps, from the
//       threads' schedstat), waits for the menu to return and prints
//       "cpu_percent schedstat_percent measured_seconds wait_seconds".

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 446;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr auto kMapTimeout = std::chrono::seconds(20);
constexpr auto kGameOverTimeout = std::chrono::seconds(60);
// Ticks come every 18 to 21.5 ms and every one redraws the stars at random:
// a picture unchanged this long means no tick runs.
constexpr auto kFrozenAfter = std::chrono::milliseconds(300);
// The wait lasts 5 s; the measurement ends a little before that, so that
// the repaint of the returning menu is not counted.
constexpr auto kMeasureUntil = std::chrono::milliseconds(4900);

// Where the status line prints "LIVES: " and the number.
constexpr int kLivesX = 150;
constexpr int kLivesY = 430;
constexpr int kLivesWidth = 90;
constexpr int kLivesHeight = 16;
constexpr unsigned long kPureWhite = 0xFFFFFF;

// Inside the Play button of the menu (panel at (8, 8), button at (528, 392)
// within it, 81 x 25): its light face.
constexpr int kPlayFaceX = 546;
constexpr int kPlayFaceY = 406;
constexpr int kPlayFaceWidth = 60;
constexpr int kPlayFaceHeight = 12;
constexpr unsigned long kLightChannel = 0xC0;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr OpenDisplay() {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "window_probe: cannot open the X display\n");
    std::exit(2);
  }
  return display;
}

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

ImagePtr Grab(Display* display, Window window, int x, int y, int width, int height) {
  return ImagePtr(XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap));
}

// Calls visit(pixel) for every pixel of the rectangle; false when it cannot be read.
bool ForEachPixel(Display* display, Window window, int x, int y, int width, int height,
                  const std::function<void(int, int, unsigned long)>& visit) {
  const ImagePtr image = Grab(display, window, x, y, width, height);
  if (!image) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) visit(column, row, XGetPixel(image.get(), column, row));
  }
  return true;
}

std::uint64_t Fnv1a(std::uint64_t hash, std::uint64_t value) {
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  for (int byte = 0; byte < 8; ++byte) {
    hash = (hash ^ ((value >> (8 * byte)) & 0xFF)) * kPrime;
  }
  return hash;
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;

// The whole client area, hashed: any tick changes it.
std::uint64_t PictureHash(Display* display, Window window) {
  const ImagePtr image = Grab(display, window, 0, 0, kClientWidth, kClientHeight);
  if (!image) return 0;
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * kClientHeight;
  std::uint64_t hash = kFnvOffset;
  const auto* data = reinterpret_cast<const std::uint64_t*>(image->data);
  for (std::size_t i = 0; i < bytes / 8; ++i) hash = Fnv1a(hash, data[i]);
  return hash;
}

bool MenuShown(Display* display, Window window) {
  int light = 0;
  const bool read = ForEachPixel(display, window, kPlayFaceX, kPlayFaceY, kPlayFaceWidth, kPlayFaceHeight,
                                 [&light](int, int, unsigned long pixel) {
                                   const unsigned long r = (pixel >> 16) & 0xFF;
                                   const unsigned long g = (pixel >> 8) & 0xFF;
                                   const unsigned long b = pixel & 0xFF;
                                   if (r >= kLightChannel && g >= kLightChannel && b >= kLightChannel) ++light;
                                 });
  return read && light * 2 > kPlayFaceWidth * kPlayFaceHeight;
}

// utime + stime of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name may hold spaces: the fields after it start at the last ')'.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // After the name: state is field 3 of the line; utime and stime are 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// Run time of all the process's threads, in nanoseconds.
long long CpuNanoseconds(pid_t pid) {
  long long sum = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long run = 0;
    if (schedstat >> run) sum += run;
  }
  return sum;
}

pid_t WindowPid(Display* display, Window window) {
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", True);
  if (net_wm_pid == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32 && count == 1) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

int MapTime(const char* program, bool first_frame) {
  DisplayPtr display = OpenDisplay();
  const Window root = DefaultRootWindow(display.get());
  XSelectInput(display.get(), root, SubstructureNotifyMask);
  // A window not painted yet shows the root through: black, never the menu.
  XSetWindowBackground(display.get(), root, BlackPixel(display.get(), DefaultScreen(display.get())));
  XClearWindow(display.get(), root);
  XSync(display.get(), False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) {
    std::perror("fork");
    return 2;
  }

  double milliseconds = -1;
  Window window = 0;
  pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
  while (milliseconds < 0 && Clock::now() - start < kMapTimeout) {
    while (milliseconds < 0 && XPending(display.get()) > 0) {
      XEvent event;
      XNextEvent(display.get(), &event);
      if (event.type != MapNotify || event.xmap.event != root) continue;
      const Clock::time_point mapped = Clock::now();
      if (WindowPid(display.get(), event.xmap.window) == child) {
        milliseconds = Seconds(mapped - start) * 1000.0;
        window = event.xmap.window;
      }
    }
    if (milliseconds < 0) poll(&connection, 1, 100);
  }
  // Looked at every millisecond: the frame is seen at most about that late.
  double frame_milliseconds = -1;
  while (first_frame && milliseconds >= 0 && frame_milliseconds < 0 && Clock::now() - start < kMapTimeout) {
    if (MenuShown(display.get(), window)) {
      frame_milliseconds = Seconds(Clock::now() - start) * 1000.0;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (milliseconds < 0) {
    std::fprintf(stderr, "window_probe: no window was mapped\n");
    return 1;
  }
  if (!first_frame) {
    std::printf("%.1f\n", milliseconds);
    return 0;
  }
  if (frame_milliseconds < 0) {
    std::fprintf(stderr, "window_probe: the menu never showed\n");
    return 1;
  }
  std::printf("%.1f %.1f\n", milliseconds, frame_milliseconds);
  return 0;
}

int LivesMark(Window window, int x, int y, double scale) {
  DisplayPtr display = OpenDisplay();
  std::uint64_t hash = kFnvOffset;
  const auto at = [scale](int offset, int canvas) { return offset + static_cast<int>(std::lround(scale * canvas)); };
  const auto length = [scale](int canvas) { return static_cast<int>(std::lround(scale * canvas)); };
  const bool read = ForEachPixel(display.get(), window, at(x, kLivesX), at(y, kLivesY), length(kLivesWidth),
                                 length(kLivesHeight), [&hash](int column, int row, unsigned long pixel) {
                                   if ((pixel & 0xFFFFFF) == kPureWhite) hash = Fnv1a(hash, row * 1000 + column);
                                 });
  if (!read) return 1;
  std::printf("%016llx\n", static_cast<unsigned long long>(hash));
  return 0;
}

int GameOverCpu(Window window, pid_t pid) {
  DisplayPtr display = OpenDisplay();
  const Clock::time_point give_up = Clock::now() + kGameOverTimeout;

  std::uint64_t last_hash = PictureHash(display.get(), window);
  Clock::time_point last_change = Clock::now();
  while (Clock::now() - last_change < kFrozenAfter || MenuShown(display.get(), window)) {
    if (Clock::now() > give_up) {
      std::fprintf(stderr, "window_probe: the game-over wait never came\n");
      return 1;
    }
    std::this_thread::sleep_for(kPollInterval);
    const std::uint64_t hash = PictureHash(display.get(), window);
    if (hash != last_hash) {
      last_hash = hash;
      last_change = Clock::now();
    }
  }

  XTestFakeKeyEvent(display.get(), XKeysymToKeycode(display.get(), XK_Down), False, CurrentTime);
  XSync(display.get(), False);
  std::this_thread::sleep_for(kPollInterval);

  const Clock::time_point from = Clock::now();
  const long ticks_from = CpuTicks(pid);
  const long long ns_from = CpuNanoseconds(pid);
  std::this_thread::sleep_until(last_change + kMeasureUntil);
  const Clock::time_point to = Clock::now();
  const long ticks_to = CpuTicks(pid);
  const long long ns_to = CpuNanoseconds(pid);

  while (!MenuShown(display.get(), window)) {
    if (Clock::now() > give_up) {
      std::fprintf(stderr, "window_probe: the menu never returned\n");
      return 1;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  const Clock::time_point menu = Clock::now();

  const double cpu_seconds = static_cast<double>(ticks_to - ticks_from) / static_cast<double>(sysconf(_SC_CLK_TCK));
  const double precise_seconds = static_cast<double>(ns_to - ns_from) / 1e9;
  std::printf("%.3f %.3f %.2f %.2f\n", 100.0 * cpu_seconds / Seconds(to - from),
              100.0 * precise_seconds / Seconds(to - from), Seconds(to - from), Seconds(menu - last_change));
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: window_probe map-time PROGRAM\n"
               "       window_probe first-frame PROGRAM\n"
               "       window_probe lives-mark WINDOW [X Y SCALE]\n"
               "       window_probe game-over-cpu WINDOW PID\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "map-time") return MapTime(argv[2], false);
  if (args.size() == 2 && args[0] == "first-frame") return MapTime(argv[2], true);
  if (args.size() == 2 && args[0] == "lives-mark") return LivesMark(std::stoul(args[1], nullptr, 0), 0, 0, 1);
  if (args.size() == 5 && args[0] == "lives-mark") {
    return LivesMark(std::stoul(args[1], nullptr, 0), std::stoi(args[2]), std::stoi(args[3]), std::stod(args[4]));
  }
  if (args.size() == 3 && args[0] == "game-over-cpu") {
    return GameOverCpu(std::stoul(args[1], nullptr, 0), static_cast<pid_t>(std::stol(args[2])));
  }
  return Usage();
}
