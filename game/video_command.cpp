/*
 * Makes a video of one replay from the command line. It loads the font, sprite sheet and sounds,
 * then hands a VideoExport job to ExportReplayVideo. Meanwhile a ProgressLine reports on the
 * standard error, and an InterruptCatch turns SIGINT and SIGTERM into the atomic flag the job is
 * given. The outcome becomes one closing line and the exit status, with 3 instead of 0 for a video
 * written from a replay that strayed.
 */
#include "game/video_command.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "game/present/canvas_font_file.h"
#include "play/sprite.h"
#include "play/typeface.h"
#include "replay/quoted_file_name.h"
#include "replay/stray_reason.h"
#include "sound/game_sounds.h"
#include "tarvolix_version.h"
#include "video/export_messages.h"
#include "video/offline_sound.h"
#include "video/pixel_blocks.h"
#include "video/replay_export.h"

namespace tarvolix {

namespace {

// The exit statuses listed in the header; the encoding one also covers a missing font or sound
// bank.
constexpr int kStrayedStatus = 3;
constexpr int kUnknownExtensionStatus = 4;
constexpr int kCannotWriteStatus = 5;
constexpr int kDiskFullStatus = 6;
constexpr int kEncodingStatus = 7;
// 128 + SIGINT, as shells report a program ended by Ctrl+C.
constexpr int kInterruptedStatus = 130;
// How often the progress line is written over on a terminal.
constexpr std::chrono::milliseconds kProgressPeriod{250};
// Without a terminal, a line at every tenth of the way.
constexpr int kProgressLineStep = 10;

// Set by the signal handler, read by the export after each frame: a
// lock-free atomic, which a handler may store to.
std::atomic<bool> interrupted = false;
// A signal handler may store only to lock-free atomics, so the build stops where this one would
// need a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

// Relaxed order is enough: the flag carries no other data with it.
extern "C" void Interrupt(int) { interrupted.store(true, std::memory_order_relaxed); }

// Ctrl+C and SIGTERM stop the export while this is in scope; the handlers
// before are put back after.
class InterruptCatch {
 public:
  InterruptCatch() {
    // With sa_flags left at zero there is no SA_RESTART, so a system call the signal cuts short
    // may fail with EINTR.
    struct sigaction action = {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
  }
  ~InterruptCatch() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }
  InterruptCatch(const InterruptCatch&) = delete;
  InterruptCatch& operator=(const InterruptCatch&) = delete;

 private:
  struct sigaction old_int_ = {};
  struct sigaction old_term_ = {};
};

// Per cent done and speed against real time, on the standard error.
class ProgressLine {
 public:
  explicit ProgressLine(std::string file) : file_(std::move(file)), terminal_(isatty(STDERR_FILENO) == 1) {}

  void Show(const ExportProgress& now) {
    // A replay of zero ticks counts as done, and the unsigned 64-bit product keeps the
    // multiplication from overflowing; 30 of 120 ticks gives 25.
    const int percent = now.ticks == 0 ? 100 : static_cast<int>(100ULL * now.ticks_played / now.ticks);
    const auto clock = std::chrono::steady_clock::now();
    if (terminal_) {
      // On a terminal the line is rewritten at most every 250 ms, but 100% is always written so
      // the last figure is the final one.
      if (clock - shown_ < kProgressPeriod && percent != 100) return;
    } else if (percent / kProgressLineStep == step_) {
      return;
    }
    shown_ = clock;
    step_ = percent / kProgressLineStep;
    std::fprintf(stderr, "%starvolix: making %s: %3d%%, %.1fx real time%s", terminal_ ? "\r" : "", file_.c_str(),
                 percent, Speed(now.frames), terminal_ ? "" : "\n");
    std::fflush(stderr);
  }

  // Ends the line written over, before another is written.
  void End() const {
    // Only if a line was ever shown: shown_ stays at the clock's epoch until the first Show.
    if (terminal_ && shown_ != std::chrono::steady_clock::time_point{}) std::fputc('\n', stderr);
  }

  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
  double Speed(std::int64_t frames) const {
    const double seconds = Seconds();
    // Seconds of video made, frames over OfflineSound::kFramesPerSecond, per second since
    // construction; zero before any time has passed.
    return seconds > 0 ? static_cast<double>(frames) / OfflineSound::kFramesPerSecond / seconds : 0;
  }

 private:
  std::string file_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown_{};
  int step_ = -1;
};

int StatusOf(ExportOutcome outcome) {
  switch (outcome) {
    case ExportOutcome::kWritten: return 0;
    case ExportOutcome::kStopped: return kInterruptedStatus;
    case ExportOutcome::kUnknownExtension: return kUnknownExtensionStatus;
    case ExportOutcome::kCannotWrite: return kCannotWriteStatus;
    case ExportOutcome::kDiskFull: return kDiskFullStatus;
    // Falls out of the switch, so any value not listed also maps to the encoding status.
    case ExportOutcome::kEncoding: break;
  }
  return kEncodingStatus;
}

}  // namespace

int MakeVideoOfReplay(const Replay& replay, const std::string& replay_file, const std::string& video_file, int scale) {
  const std::string shown = QuotedFileName(video_file);
  std::unique_ptr<Typeface> typeface;
  try {
    // A font that cannot be found or loaded throws, which ends the command with the encoding
    // status.
    typeface = Typeface::Load(FindCanvasFontFile());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarvolix: %s\n", error.what());
    return kEncodingStatus;
  }
  const PixelImage sheet = LoadSpriteSheet();
  const GameSounds sounds = MakeGameSounds();
  if (!sounds.error.empty()) {
    std::fprintf(stderr, "tarvolix: %s\n", sounds.error.c_str());
    return kEncodingStatus;
  }

  // Made before the catch, so its clock covers the whole export; the old handlers come back only
  // when the function returns.
  ProgressLine progress(shown);
  const InterruptCatch interrupt_catch;
  // A scale of zero or less takes DefaultVideoScale; the job gets the flag's address to read.
  VideoExport job{replay,
                  *typeface,
                  sheet,
                  sounds.bank,
                  video_file,
                  scale > 0 ? scale : DefaultVideoScale(),
                  [&progress](const ExportProgress& now) { progress.Show(now); },
                  &interrupted};
  const ExportResult result = ExportReplayVideo(job);
  progress.End();
  if (result.outcome == ExportOutcome::kStopped) {
    std::fprintf(stderr, "tarvolix: Interrupted: the video %s was not made.\n", shown.c_str());
  } else if (result.outcome != ExportOutcome::kWritten) {
    std::fprintf(stderr, "tarvolix: %s\n", NotMadeVideoText(shown, result).c_str());
  } else {
    std::fprintf(stderr, "tarvolix: %s, in %.1f seconds (%.1fx real time).\n", MadeVideoText(shown, result).c_str(),
                 progress.Seconds(), progress.Speed(result.frames));
    // A strayed replay still leaves its video written; the reason compares the version that
    // recorded it with this program's.
    if (result.strayed) {
      const std::string why = StrayReason(replay.program_version, kVersion);
      std::fprintf(stderr, "tarvolix: The replay %s did not come to the end it recorded: %s.\n",
                   QuotedFileName(replay_file).c_str(), why.c_str());
      return kStrayedStatus;
    }
  }
  std::fflush(stderr);
  return StatusOf(result.outcome);
}

}  // namespace tarvolix
