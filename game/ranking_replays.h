#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "game_state.h"
#include "hi_score_table.h"
#include "replay_file.h"
#include "replay_recorder.h"
#include "replay_shelf.h"

namespace tarvolix {

class FileStore;
class Game;

// The replays of the ranking. Every game played is recorded; one that enters
// the ranking keeps its replay with its place beside the ranking file, where
// the replays below it move down, and a replay kept there can be read back
// to be watched.
class RankingReplays {
 public:
  // Records every game the game plays from now on. The game and the store
  // must outlive this.
  RankingReplays(Game& game, const std::filesystem::path& ranking_folder, FileStore& store);

  // Between two ticks: room for the next one.
  void MakeRoom() { recorder_.MakeRoom(); }

  // The game just finished entered the ranking at the place (0 for the
  // best): its replay goes there. One that cannot be kept costs one line on
  // stderr.
  void KeepAt(int place, const GameState& finished);

  // Which places have a replay.
  std::array<bool, kHiScoreCount> Held() { return shelf_.Held(); }

  // The replay kept for the place, whose score the ranking shows there; when
  // it cannot be played, a sentence that says why.
  DecodedReplay Read(int place, std::int32_t ranked_score) const;

 private:
  ReplayRecorder recorder_;
  ReplayShelf shelf_;
};

}  // namespace tarvolix
