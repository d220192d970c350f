#pragma once

#include <array>

#include "hi_score_table.h"
#include "menu/sunken_picture.h"

class QLabel;

namespace tarvolix {

// The score ranking box Picture3: the heading Label2 and the thirty lblHall
// labels, ten rows of place, score and "PTS".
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

 private:
  QLabel* Label2_;
  std::array<QLabel*, kLabelCount> lblHall_{};
};

}  // namespace tarvolix
