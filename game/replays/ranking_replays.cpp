/*
 * Keeps the replays of the ranking's places on a shelf in the ranking folder. The shelf learns
 * which game a file holds through GameIn. Failures of Heal and KeepAt go to stderr as one line,
 * not to the caller. Held and Read find files by the scores of the ranking given, and Read refuses
 * a replay whose score is not the place's.
 */
#include "game/replays/ranking_replays.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "replay/finished_replay.h"
#include "replay/quoted_file_name.h"
#include "tarvolix_version.h"

namespace tarvolix {

namespace {

std::optional<KeptGame> GameIn(FileStore& store, const std::filesystem::path& file) {
  const DecodedReplay read = LoadReplayFile(store, file);
  // A file that cannot be decoded holds no game as far as the shelf is concerned.
  if (!read.replay) return std::nullopt;
  return KeptGame{read.replay->score, read.replay->date};
}

}  // namespace

RankingReplays::RankingReplays(const ReplayRecorder& recorder, const std::filesystem::path& ranking_folder,
                               FileStore& store)
    : store_(store),
      recorder_(recorder),
      shelf_(ranking_folder, store, [&store](const std::filesystem::path& file) { return GameIn(store, file); }) {}

void RankingReplays::Heal(const HiScoreTable& ranking) {
  if (const auto failure = shelf_.Heal(ranking)) std::fprintf(stderr, "tarvolix: %s.\n", failure->c_str());
}

void RankingReplays::KeepAt(const HiScoreTable& before, int place, const GameState& finished) {
  std::vector<std::uint8_t> bytes;
  if (recorder_.Whole()) {
    // Stamped with this program's version and the current time in seconds.
    bytes = EncodeReplay(FinishedReplay(recorder_, finished, kVersion, static_cast<std::int64_t>(std::time(nullptr))));
  }
  // Without a whole recording the place gets no replay, but those below still move down.
  if (const auto failure = shelf_.Insert(before, place, bytes)) {
    std::fprintf(stderr, "tarvolix: %s; the ranking is saved all the same.\n", failure->c_str());
  } else if (bytes.empty()) {
    std::fprintf(stderr, "tarvolix: the game was too long to record; its place has no replay.\n");
  }
}

std::array<bool, kHiScoreCount> RankingReplays::Held(const HiScoreTable& ranking) {
  const auto located = shelf_.Locate(ranking);
  std::array<bool, kHiScoreCount> held{};
  for (int place = 0; place < kHiScoreCount; ++place) held[place] = located[place].has_value();
  return held;
}

DecodedReplay RankingReplays::Read(int place, const HiScoreTable& ranking) {
  // With no replay matching the place's score, the place's own file is read, and the load or the
  // score check below gives the reason it cannot be played.
  const std::filesystem::path file = shelf_.Locate(ranking)[place].value_or(shelf_.PathOf(place));
  DecodedReplay read = LoadReplayFile(store_, file);
  const std::int32_t ranked_score = ranking[place];
  // For example, a 1200-point replay at a place showing 1500 is dropped, with a reason naming both
  // scores.
  if (read.replay && read.replay->score != ranked_score) {
    read.reason = "The replay " + QuotedFileName(file.string()) + " cannot be played: it is of another game (" +
                  std::to_string(read.replay->score) + " points, where the ranking shows " +
                  std::to_string(ranked_score) + ").";
    read.replay.reset();
  }
  return read;
}

}  // namespace tarvolix
