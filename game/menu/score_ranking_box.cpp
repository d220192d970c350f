/*
 * Builds the score ranking inside a sunken picture: an orange centred heading and a grid of three
 * columns by ten rows of labels in the client area, then turns mouse releases on those labels into
 * place choices. kColumns gives each column a block of ten indices in lblHall_ (0 for scores, 10
 * for place names, 20 for "PTS") together with its left edge and width; row r lies at y 40 + 24 r.
 * ShowScores rewrites only the score block. ShowReplays stores which rows hold a replay and sets
 * the cursors, and eventFilter, installed on every grid label, reads those flags and the handlers
 * given to OnReplayChosen and OnVideoChosen. Since replays_ starts all false, no click does
 * anything before ShowReplays.
 */
#include "game/menu/score_ranking_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QString>

#include "game/menu/panel_labels.h"
#include "game/present/ui_fonts.h"

namespace tarvolix {

namespace {

// The outer place inside the menu panel; the labels below are placed in its client area.
constexpr QRect kPicture3Place(240, 80, 361, 305);
constexpr QRect kLabel2Place(0, 0, 353, 25);
constexpr QColor kHeadingOrange(255, 128, 0);

// Row 9 starts at 40 + 24 × 9 = 256 and, at 17 pixels high, ends at 273.
constexpr int kFirstRowTop = 40;
constexpr int kRowStep = 24;
constexpr int kRowHeight = 17;
constexpr int kPlaceColumn = 10;
constexpr int kPtsColumn = 20;

// first_label is the lblHall_ index of the column's row 0; the row is added to it.
struct RankingColumn {
  int first_label;
  int left;
  int width;
};
// Scores run from x 96 over 169 pixels, place names from x 24 and "PTS" from x 288, each 57 wide.
constexpr std::array<RankingColumn, 3> kColumns{{{0, 96, 169}, {kPlaceColumn, 24, 57}, {kPtsColumn, 288, 57}}};

// The array size is kHiScoreCount, so more names than places fail to compile.
constexpr std::array<const char*, kHiScoreCount> kPlaceNames{"1 ST", "2 ND", "3 RD", "4 TH", "5 TH",
                                                             "6 TH", "7 TH", "8 TH", "9 TH", "10 TH"};
// Until the ranking is loaded the score column shows these.
constexpr const char* kBestScoreCaption = "9.999.999.999.999";
constexpr const char* kOtherScoreCaption = "1 TH";
constexpr const char* kPtsCaption = "PTS";
// What a click with another button chooses.
const std::function<void(int)> kNoChoice;

// Rows 0-2 yellow, 3-5 light cyan, 6-9 light blue.
QColor RowColour(int row) {
  if (row < 3) return {255, 255, 0};
  if (row < 6) return {128, 255, 255};
  return {128, 128, 255};
}

// The column is recognised by its first index; the score column, first index 0, matches neither
// test and gets the best-score caption on row 0 and the other caption below it.
QString InitialCaption(int column_first_label, int row) {
  if (column_first_label == kPlaceColumn) return QString::fromLatin1(kPlaceNames[row]);
  if (column_first_label == kPtsColumn) return QString::fromLatin1(kPtsCaption);
  return QString::fromLatin1(row == 0 ? kBestScoreCaption : kOtherScoreCaption);
}

}  // namespace

ScoreRankingBox::ScoreRankingBox(QWidget* parent) : SunkenPicture(parent, kPicture3Place), Label2_(nullptr) {
  // Children go into the client, whose coordinates begin inside the border; auto-fill makes the
  // client paint its window colour behind the labels.
  QWidget* client = Client();
  client->setAutoFillBackground(true);
  Label2_ = MakePanelLabel(client, QStringLiteral("Label2"), kLabel2Place, QStringLiteral("- SCORE RANKING -"),
                           TahomaBold(kHeadingTextPixels), kHeadingOrange);
  // MakePanelLabel sets left alignment, so centring has to come after it.
  Label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  const QFont ranking_font = CourierBold(kRankingTextPixels);
  for (const RankingColumn& column : kColumns) {
    for (int row = 0; row < kHiScoreCount; ++row) {
      // The place-name column at row 3 gives index 10 + 3 = 13, placed at top 40 + 24 × 3 = 112.
      const int index = column.first_label + row;
      const QRect place(column.left, kFirstRowTop + kRowStep * row, column.width, kRowHeight);
      lblHall_[index] = MakePanelLabel(client, QStringLiteral("lblHall_%1").arg(index), place,
                                       InitialCaption(column.first_label, row), ranking_font, RowColour(row));
      // The box sees each label's events before the label does; that is how eventFilter gets the
      // clicks.
      lblHall_[index]->installEventFilter(this);
    }
  }
}

// Every column of a row gets the same cursor, so the hand shows over the whole row and not only
// its score.
void ScoreRankingBox::ShowReplays(const std::array<bool, kHiScoreCount>& held) {
  replays_ = held;
  for (const RankingColumn& column : kColumns) {
    for (int row = 0; row < kHiScoreCount; ++row) {
      QLabel* label = lblHall_[column.first_label + row];
      if (held[row]) {
        label->setCursor(Qt::PointingHandCursor);
      } else {
        label->unsetCursor();
      }
    }
  }
}

bool ScoreRankingBox::eventFilter(QObject* watched, QEvent* event) {
  // Presses and everything else pass on untouched; only the release decides a click.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The left button watches the replay, the right one makes a video of it.
  const std::function<void(int)>& chosen = mouse->button() == Qt::LeftButton    ? on_replay_chosen_
                                           : mouse->button() == Qt::RightButton ? on_video_chosen_
                                                                                : kNoChoice;
  // An empty handler, whether unset or the one for another button, leaves the event to the label.
  if (!chosen) return false;
  for (int index = 0; index < kLabelCount; ++index) {
    // Every column maps back to its row by the remainder, so label 23 ("PTS" of row 3) chooses
    // place 3 like the score label 3 does.
    const int row = index % kHiScoreCount;
    // A click is a press and a release on the same label.
    if (lblHall_[index] == watched && replays_[row] && lblHall_[index]->rect().contains(mouse->position().toPoint())) {
      // The row is the place, 0 for the best, which is what both handlers receive.
      chosen(row);
      return true;
    }
  }
  return false;
}

// Only the score column changes; place names and "PTS" keep the captions they were made with.
void ScoreRankingBox::ShowScores(const HiScoreTable& scores) {
  for (int place = 0; place < kHiScoreCount; ++place) {
    lblHall_[place]->setText(QString::fromStdString(ScoreLabelText(scores[place])));
  }
}

}  // namespace tarvolix
