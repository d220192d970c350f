#include "game/replays/ranking_keeper.h"

#include <QString>
#include <QWidget>

#include "game/audio/sound_output.h"
#include "game/base/message_boxes.h"
#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "replay/recorded_game.h"

namespace tarvolix {

RankingKeeper::RankingKeeper(QWidget& window, MenuPanel& panel, RecordedGame& game, SoundOutput& sound,
                             const std::filesystem::path& ranking_folder, FileStore& store)
    : window_(window),
      panel_(panel),
      game_(game),
      sound_(sound),
      file_(ScoreFilePathIn(ranking_folder), store),
      replays_(game.Recorder(), ranking_folder, store) {}

const HiScoreTable& RankingKeeper::Table() const { return game_.State().HiScores; }

std::optional<std::string> RankingKeeper::Load() {
  RankingLoad load = file_.Load();
  HiScoreTable& table = game_.State().HiScores;
  table = load.table;
  if (load.labels_ready) panel_.Picture3()->ShowScores(table);
  // Only a ranking read whole says where the replays belong.
  if (load.labels_ready && !load.error) replays_.Heal(table);
  ShowHeld();
  return std::move(load.error);
}

void RankingKeeper::Enter(std::int32_t score) {
  HiScoreTable& table = game_.State().HiScores;
  const std::optional<int> place = FindPlace(table, score);
  if (!place) return;
  const HiScoreTable before = table;
  InsertAt(table, *place, score);
  // Saved before it is announced: a session that ends while the box is open keeps the score.
  const std::optional<std::string> error = file_.Save(table);
  // Its replay is kept as soon as the ranking is, for the same reason. The
  // replays stay as they are when the ranking file does, so that they keep
  // matching its places; those of the ranking shown are found by their scores.
  if (!error) replays_.KeepAt(before, *place, game_.State());
  ShowHeld();
  sound_.Play(SoundId::kHighScore);
  ShowInformationBox(&window_, QString::fromStdString(NewHighScoreText(*place, score)));
  // The game goes on with the ranking in memory.
  if (error) ShowWarningBox(&window_, QString::fromStdString(*error));
  panel_.Picture3()->ShowScores(table);
}

std::array<bool, kHiScoreCount> RankingKeeper::Held() { return replays_.Held(Table()); }

DecodedReplay RankingKeeper::Read(int place) { return replays_.Read(place, Table()); }

void RankingKeeper::ShowHeld() { panel_.Picture3()->ShowReplays(Held()); }

}  // namespace tarvolix
