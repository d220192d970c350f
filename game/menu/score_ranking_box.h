#pragma once

#include <array>
#include <functional>

#include "game/menu/sunken_picture.h"
#include "scores/hi_score_table.h"

class QLabel;

namespace tarvolix {

// The score ranking box Picture3: the heading Label2 and the thirty lblHall
// labels, ten rows of place, score and "PTS". A row whose game has a replay
// shows the pointing hand and can be clicked to watch it, or right-clicked to
// make a video of it.
class ScoreRankingBox : public SunkenPicture {
 public:
  static constexpr int kLabelCount = 3 * kHiScoreCount;

  explicit ScoreRankingBox(QWidget* parent);

  // lblHall(k) is the score of place k + 1, lblHall(10 + k) its place name,
  // lblHall(20 + k) its "PTS".
  QLabel* lblHall(int index) const { return lblHall_[index]; }
  QLabel* Label2() const { return Label2_; }

  // Writes the ten scores into lblHall(0) to lblHall(9) as plain decimal text.
  void ShowScores(const HiScoreTable& scores);

  // Which rows have a replay: those take a click and show the pointing hand.
  void ShowReplays(const std::array<bool, kHiScoreCount>& held);
  // What a click on a row with a replay does, given its place (0 for the best).
  void OnReplayChosen(std::function<void(int place)> handler) { on_replay_chosen_ = std::move(handler); }
  // What a right-click on a row with a replay does, given its place.
  void OnVideoChosen(std::function<void(int place)> handler) { on_video_chosen_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Label2_;
  std::array<QLabel*, kLabelCount> lblHall_{};
  std::array<bool, kHiScoreCount> replays_{};
  std::function<void(int place)> on_replay_chosen_;
  std::function<void(int place)> on_video_chosen_;
};

}  // namespace tarvolix
