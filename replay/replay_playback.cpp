/*
 * Walks the recorded seeds by an index, and the held-control runs by a run index plus a count
 * taken from the current run. Asking past either end returns 0 and marks the playback strayed,
 * which TookExactlyAll then reports.
 */
#include "replay/replay_playback.h"

#include <bit>

namespace tarvolix {

double ReplayPlayback::NextSeed() {
  if (next_seed_ == replay_.seeds.size()) {
    strayed_ = true;
    return 0;
  }
  return std::bit_cast<double>(replay_.seeds[next_seed_++]);
}

HeldBits ReplayPlayback::NextTick() {
  // Skips every run whose ticks are all taken, including a run of 0 ticks. For example, runs
  // {A,2},{B,1} give A, A, B, then 0 with strayed set.
  while (run_ < replay_.runs.size() && taken_in_run_ == replay_.runs[run_].ticks) {
    ++run_;
    taken_in_run_ = 0;
  }
  if (run_ == replay_.runs.size()) {
    strayed_ = true;
    return 0;
  }
  ++taken_in_run_;
  return static_cast<HeldBits>(replay_.runs[run_].held);
}

bool ReplayPlayback::TookExactlyAll() const {
  if (strayed_ || next_seed_ != replay_.seeds.size()) return false;
  // The current run used up and none after it.
  std::size_t run = run_;
  // Walks a copy so the const check moves nothing, and a last run taken in full counts as the end.
  std::uint32_t taken = taken_in_run_;
  while (run < replay_.runs.size() && taken == replay_.runs[run].ticks) {
    ++run;
    taken = 0;
  }
  return run == replay_.runs.size();
}

}  // namespace tarvolix
