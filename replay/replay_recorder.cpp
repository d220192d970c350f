/*
 * Builds the recording seed by seed and tick by tick, merging equal held controls in a row into
 * runs, while counting the bytes the replay file would take. Begin resets the recording and
 * reserves room. NoteSeed and NoteTick only use capacity that is already there, and MakeRoom grows
 * it between ticks. Once room or the file size runs out, whole_ turns false and each later note is
 * dropped.
 */
#include "replay/replay_recorder.h"

#include <bit>

#include "replay/replay_file.h"

namespace tarvolix {

void ReplayRecorder::Begin(const GameCarryOver& start) {
  recording_.start = start;
  recording_.ticks = 0;
  recording_.seeds.clear();
  recording_.runs.clear();
  recording_.seeds.reserve(kReservedSeeds);
  recording_.runs.reserve(kReservedRuns);
  file_bytes_ = FileBytesBesideRuns(0);
  whole_ = true;
}

bool ReplayRecorder::Fits(std::size_t more_bytes) {
  // Once whole_ is false it stays false, and later smaller additions that would fit are refused
  // too, so the recording never has a gap.
  if (file_bytes_ + more_bytes > kMaxReplayFileBytes) whole_ = false;
  if (!whole_) return false;
  file_bytes_ += more_bytes;
  return true;
}

void ReplayRecorder::NoteSeed(double seed) {
  if (!whole_) return;
  // A full vector means no MakeRoom came first, so recording stops here instead of allocating
  // inside a tick.
  if (recording_.seeds.size() == recording_.seeds.capacity()) {
    whole_ = false;
    return;
  }
  if (!Fits(sizeof(std::uint64_t))) return;
  recording_.seeds.push_back(std::bit_cast<std::uint64_t>(seed));
}

void ReplayRecorder::NoteTick(HeldBits held) {
  if (!whole_) return;
  std::vector<HeldRun>& runs = recording_.runs;
  // Extends the last run while its controls match and it is shorter than kLongestHeldRun,
  // otherwise starts a new run. The cost charged is RunFileBytes at the new length minus
  // RunFileBytes at the old.
  if (!runs.empty() && runs.back().held == held && runs.back().ticks < kLongestHeldRun) {
    const std::uint32_t ticks = runs.back().ticks;
    if (!Fits(RunFileBytes(ticks + 1) - RunFileBytes(ticks))) return;
    ++runs.back().ticks;
  } else if (runs.size() < runs.capacity()) {
    if (!Fits(RunFileBytes(1))) return;
    runs.push_back({held, 1});
  } else {
    whole_ = false;
    return;
  }
  ++recording_.ticks;
}

void ReplayRecorder::MakeRoom() {
  // A tick adds at most one run and one seed (a level start).
  std::vector<HeldRun>& runs = recording_.runs;
  // Doubling plus one also grows a capacity of 0 to 1.
  if (runs.size() == runs.capacity()) runs.reserve(2 * runs.capacity() + 1);
  std::vector<std::uint64_t>& seeds = recording_.seeds;
  if (seeds.size() == seeds.capacity()) seeds.reserve(2 * seeds.capacity() + 1);
}

}  // namespace tarvolix
