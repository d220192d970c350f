#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "play/game_state.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "scores/hi_score_table.h"
#include "scores/replay_shelf.h"

namespace tarvolix {

class FileStore;

// The replays of the ranking. Every game played is recorded; one that enters
// the ranking keeps its replay with its place beside the ranking file, where
// the replays below it move down, and a replay kept there can be read back
// to be watched.
class RankingReplays {
 public:
  // The recorder records every game played. It and the store must outlive this.
  RankingReplays(const ReplayRecorder& recorder, const std::filesystem::path& ranking_folder, FileStore& store);

  // Puts the replays at the places of the ranking just loaded whose scores
  // they are of. One that cannot be moved costs one line on stderr.
  void Heal(const HiScoreTable& ranking);

  // The game just finished entered the ranking (as it was before) at the
  // place (0 for the best): its replay goes there. One that cannot be kept
  // costs one line on stderr.
  void KeepAt(const HiScoreTable& before, int place, const GameState& finished);

  // Which places of the ranking shown have a replay.
  std::array<bool, kHiScoreCount> Held(const HiScoreTable& ranking);

  // The replay kept for the place of the ranking shown; when it cannot be
  // played, a sentence that says why.
  DecodedReplay Read(int place, const HiScoreTable& ranking);

 private:
  FileStore& store_;
  const ReplayRecorder& recorder_;
  ReplayShelf shelf_;
};

}  // namespace tarvolix
