/*
 * Tests the main window against its ranking file High.rcd and against its buttons, boxes and keys.
 * The WindowTest fixture opens the window over a temporary folder, counts calls to its
 * end-of-program hook, and reads or writes the file's bytes. ModalBoxAnswerer records each message
 * box that comes up and answers it with the given button. Each test sets up the file, drives the
 * window through a button, a close, IsHighScore or a window key, then compares the ten score
 * labels, the table in memory and the file bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "game/audio/sound_output.h"
#include "game/menu/menu_panel.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// Reads the ten labels lblHall_0 to lblHall_9, first place first, for comparison with Texts of a
// table.
QStringList ScoreLabels(const frmMain& window) {
  QStringList texts;
  for (int place = 0; place < 10; ++place) {
    texts << window.findChild<QLabel*>(QString("lblHall_%1").arg(place))->text();
  }
  return texts;
}

// Writes each score with QString::number, the plain decimals the labels must show.
QStringList Texts(const HiScoreTable& table) {
  QStringList texts;
  for (const std::int32_t entry : table) texts << QString::number(entry);
  return texts;
}

}  // namespace

// With no file in the folder, opening the window writes the fresh table to it and shows that
// table.
TEST_F(WindowTest, FirstRunCreatesTheRankingFileAndShowsTenThousands) {
  OpenWindow();
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(kFreshTable));
  EXPECT_EQ(Parts().ranking.Table(), kFreshTable);
  EXPECT_EQ(ScoreLabels(*window_), Texts(kFreshTable));
}

TEST_F(WindowTest, RankingFileIsShownAsPlainDecimals) {
  // The extremes of a 32-bit score, zero, ties and negatives all show as written. The lowest is
  // spelled -2147483647 - 1 because 2147483648 does not fit an int literal, and its label reads
  // "-2147483648" with no grouping.
  const HiScoreTable table{2147483647, 123456, 5000, 4000, 3000, 0, 0, -1, -7, -2147483647 - 1};
  WriteFileBytes(RankingPath(), RankingBytes(table));
  OpenWindow();
  EXPECT_EQ(Parts().ranking.Table(), table);
  EXPECT_EQ(ScoreLabels(*window_),
            QStringList({"2147483647", "123456", "5000", "4000", "3000", "0", "0", "-1", "-7", "-2147483648"}));
}

TEST_F(WindowTest, RankingFileThatCannotBeCreatedIsReportedOnceTheWindowShows) {
  // Without its folder the file cannot be created; the answerer is in place before show because
  // the warning waits for the window to appear.
  std::filesystem::remove_all(folder_.Path());
  OpenWindow();
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  window_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.Seen().empty(); }));
  const SeenBox& box = answerer.Seen().front();
  EXPECT_EQ(box.title, "Tarvolix");
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  EXPECT_TRUE(box.text.contains("High.rcd")) << box.text.toStdString();
  // Play goes on with the defaults in memory, and the ranking shows them.
  EXPECT_EQ(Parts().ranking.Table(), kFreshTable);
  EXPECT_EQ(ScoreLabels(*window_), Texts(kFreshTable));
  EXPECT_EQ(end_program_calls_, 0);
}

class OpenWindowTest : public WindowTest {
 protected:
  // Each test here starts with the window active, so boxes and clicks reach it.
  void SetUp() override {
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
};

TEST_F(OpenWindowTest, ExitAnsweredNoLeavesEverythingAsItWas) {
  // The exit button; giving it the focus before the click lets the last check see that answering
  // No hands the focus back to it.
  auto* exit_button = window_->findChild<QPushButton*>("Command1_1");
  exit_button->setFocus();
  const QStringList labels = ScoreLabels(*window_);
  const auto file = FileBytes(RankingPath());

  ModalBoxAnswerer answerer(QMessageBox::No);
  QTest::mouseClick(exit_button, Qt::LeftButton);

  ASSERT_EQ(answerer.Seen().size(), 1U);
  const SeenBox& box = answerer.Seen().front();
  EXPECT_EQ(box.title, "Tarvolix");
  EXPECT_EQ(box.text, "Exit Game?");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(end_program_calls_, 0);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(Parts().picMain.isVisible());
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_EQ(ScoreLabels(*window_), labels);
  EXPECT_EQ(FileBytes(RankingPath()), file);
  EXPECT_EQ(window_->focusWidget(), exit_button);
}

TEST_F(OpenWindowTest, ExitAnsweredYesEndsTheProgram) {
  ModalBoxAnswerer answerer(QMessageBox::Yes);
  window_->Command1_Click(1);
  EXPECT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(end_program_calls_, 1);
}

TEST_F(OpenWindowTest, ClosingTheWindowEndsTheProgramWithoutTouchingTheRanking) {
  // A table unlike the fresh one makes any rewrite visible in the bytes, and the write time
  // catches a rewrite of the same bytes.
  const HiScoreTable table{9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 500};
  WriteFileBytes(RankingPath(), RankingBytes(table));
  const auto modified = std::filesystem::last_write_time(RankingPath());

  EXPECT_TRUE(window_->close());
  EXPECT_EQ(end_program_calls_, 1);
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(table));
  EXPECT_EQ(std::filesystem::last_write_time(RankingPath()), modified);
}

struct HighScoreCase {
  std::int32_t score;
  const char* message;  // none when the score does not enter
  HiScoreTable table_after;
};

class IsHighScoreTest : public OpenWindowTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(IsHighScoreTest, AnnouncesSavesAndRelabels) {
  const HighScoreCase& entry = GetParam();
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  window_->IsHighScore(entry.score);

  if (entry.message == nullptr) {
    EXPECT_TRUE(answerer.Seen().empty());
  } else {
    ASSERT_EQ(answerer.Seen().size(), 1U);
    EXPECT_EQ(answerer.Seen()[0].text, entry.message);
    EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(answerer.Seen()[0].title, "Tarvolix");
  }
  EXPECT_EQ(Parts().ranking.Table(), entry.table_after);
  EXPECT_EQ(ScoreLabels(*window_), Texts(entry.table_after));
  EXPECT_EQ(FileBytes(RankingPath()), RankingBytes(entry.table_after));
}

// A score equal to the lowest entry, 1000 in the fresh table, does not enter. 1001 beats every
// entry and takes place 1, leaving nine 1000s behind it.
INSTANTIATE_TEST_SUITE_P(FreshTable, IsHighScoreTest,
                         ::testing::Values(HighScoreCase{1000, nullptr, kFreshTable},
                                           HighScoreCase{
                                               1001,
                                               "New High Score. - POS: 1 - 1001",
                                               {1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}}));

// A session that ends while the box is open (a logout, a kill) keeps the score
// the box announces: the file holds it before the box comes up.
TEST_F(OpenWindowTest, NewHighScoreIsSavedBeforeItsBoxComesUp) {
  // Reads the file at the moment the box is up, before its Ok is clicked.
  std::vector<std::uint8_t> file_under_box;
  const WhenABoxComesUp under_the_box([&](QMessageBox& box) {
    file_under_box = FileBytes(RankingPath());
    box.button(QMessageBox::Ok)->click();
  });
  window_->IsHighScore(4000);

  ASSERT_TRUE(under_the_box.Seen());
  const HiScoreTable expected{4000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  EXPECT_EQ(file_under_box, RankingBytes(expected));
  EXPECT_EQ(ScoreLabels(*window_), Texts(expected));
}

TEST_F(OpenWindowTest, FailedSaveIsReportedAndPlayGoesOnWithTheRankingInMemory) {
  // Removing the folder makes the save fail after the table in memory has changed. The
  // announcement comes first, then a warning naming High.rcd, and neither ends the program.
  std::filesystem::remove_all(folder_.Path());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  window_->IsHighScore(12500);

  ASSERT_EQ(answerer.Seen().size(), 2U);
  EXPECT_EQ(answerer.Seen()[0].text, "New High Score. - POS: 1 - 12500");
  const SeenBox& warning = answerer.Seen()[1];
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
  EXPECT_EQ(warning.title, "Tarvolix");
  EXPECT_TRUE(warning.text.contains("High.rcd")) << warning.text.toStdString();
  const HiScoreTable expected{12500, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  EXPECT_EQ(Parts().ranking.Table(), expected);
  EXPECT_EQ(ScoreLabels(*window_), Texts(expected));
  EXPECT_EQ(end_program_calls_, 0);
  EXPECT_TRUE(window_->isVisible());
}

// The mute key flips both the sound output and the stored setting, at the menu and in play alike.
TEST_F(WindowTest, MuteKeyTogglesTheSoundAndTouchesNoGameKey) {
  OpenWindow();
  // A copy of the state before any key, to check that neither press set a held game key.
  const GameState before = State();
  window_->WindowKey_Press(WindowKey::kMute);
  EXPECT_TRUE(Parts().sound->Muted());
  EXPECT_TRUE(settings_.Muted());
  window_->Command1_Click(MenuPanel::kPlayButton);
  window_->WindowKey_Press(WindowKey::kMute);
  EXPECT_FALSE(settings_.Muted()) << "at any time, in play too";
  const GameState& after = State();
  for (auto flag : {&GameState::LeftHeld, &GameState::RightHeld, &GameState::UpHeld, &GameState::DownHeld,
                    &GameState::FireHeld, &GameState::BombHeld}) {
    EXPECT_EQ(after.*flag, before.*flag);
  }
}

}  // namespace tarvolix
