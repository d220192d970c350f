/*
 * Checks how the ranking box turns clicks on its thirty labels into choices: a left click on any
 * of a row's three labels reports that row as a replay, and a right click reports it as a video.
 * Only rows marked through ShowReplays react or show the pointing hand. A press let go beside the
 * label, and any other button, chooses nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QLabel>
#include <QTest>

#include "game/menu/score_ranking_box.h"

namespace tarvolix {

namespace {

// Label numbers are a column offset plus the row: 0 for scores, 10 for places and 20 for PTS.
constexpr int kPtsColumn = 20;
constexpr int kPlaceColumn = 10;

}  // namespace

class ScoreRankingBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_ = new ScoreRankingBox(&parent_);
    // Each callback records the row it was given, in order of arrival.
    box_->OnReplayChosen([this](int place) { chosen_.push_back(place); });
    box_->OnVideoChosen([this](int place) { videos_.push_back(place); });
    parent_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent_));
  }

  QWidget parent_;
  ScoreRankingBox* box_ = nullptr;
  std::vector<int> chosen_;
  std::vector<int> videos_;
};

TEST_F(ScoreRankingBoxTest, ARowWithAReplayShowsThePointingHandAndTakesAClick) {
  std::array<bool, kHiScoreCount> held{};
  // Rows 0 and 3 hold replays, so clicking all three labels of every row reports each of those
  // rows three times.
  held[0] = held[3] = true;
  box_->ShowReplays(held);
  for (int row = 0; row < kHiScoreCount; ++row) {
    SCOPED_TRACE(row);
    for (const int column : {0, kPlaceColumn, kPtsColumn}) {
      QLabel* label = box_->lblHall(column + row);
      EXPECT_EQ(label->cursor().shape(), held[row] ? Qt::PointingHandCursor : Qt::ArrowCursor);
      QTest::mouseClick(label, Qt::LeftButton);
    }
  }
  EXPECT_EQ(chosen_, (std::vector<int>{0, 0, 0, 3, 3, 3}));

  // The replay gone, its row is a plain row again.
  held[3] = false;
  box_->ShowReplays(held);
  chosen_.clear();
  // lblHall(3) is row 3's score label, now without a replay.
  QTest::mouseClick(box_->lblHall(3), Qt::LeftButton);
  EXPECT_EQ(box_->lblHall(3)->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(ScoreRankingBoxTest, OnlyALeftButtonPressedAndLetGoOnTheRowChoosesIt) {
  std::array<bool, kHiScoreCount> held{};
  held[0] = true;
  box_->ShowReplays(held);
  QLabel* best = box_->lblHall(0);
  QTest::mouseClick(best, Qt::RightButton);
  QTest::mousePress(best, Qt::LeftButton);
  // Released 5 pixels past the right edge: both the press and the release must be on the label for
  // a choice.
  QTest::mouseRelease(best, Qt::LeftButton, Qt::NoModifier, QPoint(best->width() + 5, best->height() / 2));
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(ScoreRankingBoxTest, ARightClickOnARowWithAReplayChoosesItsVideoAndNothingElse) {
  std::array<bool, kHiScoreCount> held{};
  held[1] = held[4] = true;
  box_->ShowReplays(held);
  for (int row = 0; row < kHiScoreCount; ++row) {
    for (const int column : {0, kPlaceColumn, kPtsColumn}) {
      QLabel* label = box_->lblHall(column + row);
      QTest::mouseClick(label, Qt::RightButton);
      // A middle click must choose nothing, on any row.
      QTest::mouseClick(label, Qt::MiddleButton);
    }
  }
  EXPECT_EQ(videos_, (std::vector<int>{1, 1, 1, 4, 4, 4}));
  EXPECT_TRUE(chosen_.empty()) << "a right-click watched a replay";

  // Let go of beside the row: no video.
  videos_.clear();
  QLabel* row = box_->lblHall(1);
  QTest::mousePress(row, Qt::RightButton);
  QTest::mouseRelease(row, Qt::RightButton, Qt::NoModifier, QPoint(row->width() + 5, row->height() / 2));
  EXPECT_TRUE(videos_.empty());
}

}  // namespace tarvolix
