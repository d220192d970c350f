#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/replays/ranking_replays.h"
#include "replay/replay_file.h"
#include "scores/hi_score_table.h"
#include "scores/score_file.h"

class QWidget;

namespace tarvolix {

class FileStore;
class MenuPanel;
class RecordedGame;
class SoundOutput;

// The window's ranking and the replays of its places, kept by one piece: it
// loads the ranking file "High.rcd" into the game's ranking and the ranking
// box, enters a finished game's score, saves the file, moves the replays
// with it, announces the new entry and relabels the box. Every game played
// is recorded for it.
class RankingKeeper {
 public:
  // Everything given must outlive this; the ranking's file and its replays
  // lie in the ranking folder.
  RankingKeeper(QWidget& window, MenuPanel& panel, RecordedGame& game, SoundOutput& sound,
                const std::filesystem::path& ranking_folder, FileStore& store);

  // Reads the ranking file into the game's ranking and the ranking box. An
  // error comes back, to be shown once the window is on screen.
  std::optional<std::string> Load();

  // Offers a finished game's score: enters a new entry, saves the file,
  // keeps its replay, announces the entry and relabels the box.
  void Enter(std::int32_t score);

  const HiScoreTable& Table() const;
  // Which places of the ranking shown have a replay.
  std::array<bool, kHiScoreCount> Held();
  // The replay kept for the place; when it cannot be played, a sentence that says why.
  DecodedReplay Read(int place);

 private:
  // Marks the scores of the ranking shown that have a replay.
  void ShowHeld();

  QWidget& window_;
  MenuPanel& panel_;
  RecordedGame& game_;
  SoundOutput& sound_;
  ScoreFile file_;
  RankingReplays replays_;
};

}  // namespace tarvolix
