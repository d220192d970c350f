#pragma once

#include <cstddef>
#include <cstdint>

#include "replay/replay.h"

namespace tarvolix {

// Hands a recorded game's inputs back in the order it took them: the seed of
// each level start and the held controls of each tick. A game that asks for
// more than was recorded (it was recorded under other rules) gets a seed of 0
// and nothing held, and the playback remembers that it strayed.
class ReplayPlayback {
 public:
  // The replay must outlive the playback.
  explicit ReplayPlayback(const Replay& replay) : replay_(replay) {}

  const Replay& Recorded() const { return replay_; }

  double NextSeed();
  HeldBits NextTick();

  // Every recorded seed and tick has been taken, and nothing more was asked for.
  bool TookExactlyAll() const;

 private:
  const Replay& replay_;
  std::size_t next_seed_ = 0;
  std::size_t run_ = 0;
  std::uint32_t taken_in_run_ = 0;
  bool strayed_ = false;
};

}  // namespace tarvolix
