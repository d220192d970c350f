/*
 * Ties the game's recorder to the ranking's replay shelf. The constructor makes the game record
 * into recorder_. KeepAt encodes the finished game's recording with its score, level, time and
 * state digest and inserts it at the place. Read loads a kept replay and rejects one whose score
 * differs from the ranking's.
 */
#include "ranking_replays.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "game.h"
#include "state_digest.h"
#include "tarvolix_version.h"

namespace tarvolix {

RankingReplays::RankingReplays(Game& game, const std::filesystem::path& ranking_folder, FileStore& store)
    : shelf_(ranking_folder, store) {
  game.RecordInto(&recorder_);
}

void RankingReplays::KeepAt(int place, const GameState& finished) {
  std::vector<std::uint8_t> bytes;
  if (recorder_.Whole()) {
    Replay replay = recorder_.Recording();
    replay.program_version = kVersion;
    replay.score = finished.Score;
    replay.level = finished.Level;
    replay.date = static_cast<std::int64_t>(std::time(nullptr));
    replay.final_state = StateDigest(finished);
    bytes = EncodeReplay(replay);
  }
  // Without a whole recording the place gets no replay, but those below still move down.
  if (const auto failure = shelf_.Insert(place, bytes)) {
    std::fprintf(stderr, "tarvolix: %s; the ranking is saved all the same.\n", failure->c_str());
  } else if (bytes.empty()) {
    std::fprintf(stderr, "tarvolix: the game was too long to record; its place has no replay.\n");
  }
}

DecodedReplay RankingReplays::Read(int place, std::int32_t ranked_score) const {
  DecodedReplay read = LoadReplayFile(shelf_.PathOf(place));
  // A score mismatch means the file belongs to another game: the replay is dropped and reason says
  // why, for example 1200 points kept where the ranking shows 1500.
  if (read.replay && read.replay->score != ranked_score) {
    read.reason = "The replay \"" + shelf_.PathOf(place).string() + "\" cannot be played: it is of another game (" +
                  std::to_string(read.replay->score) + " points, where the ranking shows " +
                  std::to_string(ranked_score) + ").";
    read.replay.reset();
  }
  return read;
}

}  // namespace tarvolix
