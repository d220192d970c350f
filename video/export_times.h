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
  std::array<std::chrono::nanoseconds, kExportPhases> spent{};

  std::chrono::nanoseconds& operator[](ExportPhase phase) { return spent[static_cast<std::size_t>(phase)]; }
  std::chrono::nanoseconds operator[](ExportPhase phase) const { return spent[static_cast<std::size_t>(phase)]; }
};

// Adds the time since its last mark to the phase each mark names: the
// phases follow each other, so every moment counts once. Without times to
// fill it reads no clock at all.
class PhaseClock {
 public:
  explicit PhaseClock(ExportTimes* times) : times_(times) {
    if (times_ != nullptr) last_ = std::chrono::steady_clock::now();
  }

  // The time since the last mark was spent in this phase.
  void Mark(ExportPhase phase) {
    if (times_ == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    (*times_)[phase] += now - last_;
    last_ = now;
  }

 private:
  ExportTimes* times_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace tarvolix
