#pragma once

#include <array>

#include <QWidget>

class QImage;
class QLabel;
class QPushButton;

namespace tarvolix {

class ScoreRankingBox;
class SunkenPicture;

// The menu panel picMain that covers the play field between games: title,
// score-table picture, key help, the score ranking and the Play and Exit buttons.
class MenuPanel : public QWidget {
 public:
  static constexpr int kPlayButton = 0;
  static constexpr int kExitButton = 1;

  explicit MenuPanel(QWidget* parent);

  QLabel* Label1(int index) const { return Label1_[index]; }
  QLabel* Label3(int index) const { return Label3_[index]; }
  QLabel* Image1() const { return Image1_; }
  QPushButton* Command1(int index) const { return Command1_[index]; }
  SunkenPicture* Picture2() const { return Picture2_; }
  ScoreRankingBox* Picture3() const { return Picture3_; }

  // The 144 x 169 score-table picture and the 43 x 43 direction pad.
  void SetScoreTablePicture(const QImage& picture);
  void SetKeyPadPicture(const QImage& picture);

  // The key help names these keys for fire and bomb: "Key Z Fire", "Key X Bomb".
  void ShowKeyNames(const QString& fire, const QString& bomb);

 private:
  void MakeTitle();
  void MakeKeyHelp();
  void MakeButtons();

  std::array<QLabel*, 3> Label1_{};
  std::array<QLabel*, 2> Label3_{};
  QLabel* Image1_ = nullptr;
  std::array<QPushButton*, 2> Command1_{};
  SunkenPicture* Picture2_ = nullptr;
  ScoreRankingBox* Picture3_ = nullptr;
};

}  // namespace tarvolix
