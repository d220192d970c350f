#pragma once

#include <cstddef>

#include "replay/replay.h"

namespace tarvolix {

// Records a game as it is played: the seed of each level start and the held
// controls each tick reads, the same controls in a row kept as one run. The
// recorded game (recorded_game.h) notes into room reserved when the game
// starts and makes room between ticks, so recording allocates nothing in a
// tick. It counts what the file will take, so that a recording it calls
// whole always makes a file the game reads.
class ReplayRecorder {
 public:
  // Room for a long game: an hour of play changing the controls some 18 times
  // a second, and some 900 levels.
  static constexpr std::size_t kReservedRuns = std::size_t{1} << 16;
  static constexpr std::size_t kReservedSeeds = std::size_t{1} << 10;

  // A new game that starts from what the last one left: the recording so far
  // is forgotten and the room reserved.
  void Begin(const GameCarryOver& start);

  void NoteSeed(double seed);
  void NoteTick(HeldBits held);

  // Between two ticks: makes sure the next tick finds room, growing it when
  // the game has used up what was reserved.
  void MakeRoom();

  // False once a tick found no room left (no MakeRoom between ticks), or the
  // game outgrew the largest replay file: from there on nothing more was
  // recorded, and the recording is no replay.
  bool Whole() const { return whole_; }

  // The recording so far; its score, level, date, version and final state
  // are filled in by FinishedReplay (finished_replay.h).
  const Replay& Recording() const { return recording_; }

 private:
  // Adds the bytes to what the file will take; false (and no longer whole)
  // when that would pass the largest replay file.
  bool Fits(std::size_t more_bytes);

  Replay recording_;
  std::size_t file_bytes_ = 0;
  bool whole_ = true;
};

}  // namespace tarvolix
