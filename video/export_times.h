#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace tarvolix {

// Where the time of a video's making goes, for the bench: the replay's
// ticks (MainProg, the canvas drawn, the waits' frames chosen), the blocks
// made from the canvas, the mixer's sound, and the encoders with the muxer.
enum class ExportPhase { kTicks, kBlocks, kMixing, kEncoding };
constexpr std::size_t kExportPhases = 4;

struct ExportTimes {
  // On the steady clock, and in CPU time of the thread that makes the video
  // (the encoders run on it): on a busy machine only the second stays the same.
  std::array<std::chrono::nanoseconds, kExportPhases> spent{};
  std::array<std::chrono::nanoseconds, kExportPhases> cpu{};

  static std::size_t Index(ExportPhase phase) { return static_cast<std::size_t>(phase); }
};

// The CPU time the calling thread has taken.
std::chrono::nanoseconds ThreadCpuTime();

// Adds the time since its last mark to the phase each mark names: the
// phases follow each other, so every moment counts once. Without times to
// fill it reads no clock at all.
class PhaseClock {
 public:
  explicit PhaseClock(ExportTimes* times) : times_(times) {
    if (times_ == nullptr) return;
    last_ = std::chrono::steady_clock::now();
    last_cpu_ = ThreadCpuTime();
  }

  // The time since the last mark was spent in this phase.
  void Mark(ExportPhase phase) {
    if (times_ == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds now_cpu = ThreadCpuTime();
    times_->spent[ExportTimes::Index(phase)] += now - last_;
    times_->cpu[ExportTimes::Index(phase)] += now_cpu - last_cpu_;
    last_ = now;
    last_cpu_ = now_cpu;
  }

 private:
  ExportTimes* times_;
  std::chrono::steady_clock::time_point last_{};
  std::chrono::nanoseconds last_cpu_{};
};

}  // namespace tarvolix
