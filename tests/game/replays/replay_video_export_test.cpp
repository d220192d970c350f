#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/base/window_mode.h"
#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "game/replays/replay_video_export.h"
#include "play/sprite.h"
#include "replay/replay_file.h"
#include "tarvolix_version.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"
#include "tests/video/decoded_video.h"
#include "tests/video/short_replay.h"
#include "video/replay_export.h"

namespace tarvolix {

namespace {

constexpr HiScoreTable kLowTable{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The waits the video shows beside the ticks: the GAME OVER wait, and the
// level-end message over the field.
constexpr std::int64_t kGameOverFrames = 250;
constexpr std::int64_t kMessageFrames = 100;
// Generous for a video of some 15 seconds (or of a minute, stopped early)
// made and decoded on a busy machine.
constexpr int kExportDeadlineMs = 240000;
constexpr int kTimerPeriodMs = 10;

Replay Signed(Replay replay) {
  replay.program_version = std::string(kVersion);
  return replay;
}

const Replay& Short() {
  static const Replay replay = Signed(testing::ShortReplay(LoadSpriteSheet()));
  return replay;
}

// Long enough to be stopped, or watched, while it is made.
const Replay& Long() {
  static const Replay replay = Signed(testing::ReplayAcrossALevelEnd(LoadSpriteSheet()));
  return replay;
}

// Every file under a folder, by its path inside it.
std::set<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    files.insert(entry.path().lexically_relative(folder).string());
  }
  return files;
}

}  // namespace

class ReplayVideoExportTest : public WindowTest {
 protected:
  // A window over a ranking whose best score is the replay's, kept beside it;
  // the places below have none. The file chooser answers with the target, or
  // the desktop's file dialog is left to ask.
  void OpenWithBest(const Replay& replay, bool own_chooser = true) {
    HiScoreTable table = kLowTable;
    table[0] = replay.score;
    std::filesystem::create_directories(folder_.Path() / "replays");
    WriteFileBytes(folder_.Path() / "replays" / "place-1.tvr", EncodeReplay(replay));
    WriteFileBytes(RankingPath(), RankingBytes(table));
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    if (!own_chooser) return;
    Videos().SetFileChooser([this](QWidget*, const QString& offered) {
      offered_.push_back(offered.toStdString());
      return QString::fromStdString(target_.string());
    });
  }

  ReplayVideoExport& Videos() const { return Parts().videos; }
  QLabel* ScoreLabel(int place) const { return Parts().picMain.Picture3()->lblHall(place); }
  void RightClickScore(int place) { QTest::mouseClick(ScoreLabel(place), Qt::RightButton); }

  // Waits for the video's end, and for the box at its end where one comes.
  void WaitForTheEnd(const ModalBoxAnswerer& answerer, bool box_expected) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Videos().Exporting() && (!box_expected || !answerer.Seen().empty()); },
                                kExportDeadlineMs))
        << "the video was not made in time, or no box said so";
  }

  // The progress box shows, with some progress in it.
  void WaitForProgress() {
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
          const QProgressDialog* box = Videos().ProgressBox();
          return box != nullptr && box->isVisible() && box->value() > 0;
        },
        kExportDeadlineMs))
        << "no progress was shown";
  }

  std::filesystem::path Part() const { return FileBesideTarget(target_); }

  std::filesystem::path target_ = folder_.Path() / "clip.mp4";
  std::vector<std::string> offered_;
};

TEST_F(ReplayVideoExportTest, ARightClickOnAScoreWithAReplayMakesAVideoOfItAndSaysWhereItWent) {
  OpenWithBest(Short());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  RightClickScore(0);
  ASSERT_EQ(offered_.size(), 1U) << "the file chooser was not asked";
  EXPECT_EQ(std::filesystem::path(offered_[0]).filename(), "tarvolix-" + std::to_string(Short().score) + ".mp4");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(offered_[0]).parent_path()));
  WaitForTheEnd(answerer, true);

  ASSERT_EQ(answerer.Seen().size(), 1U);
  const SeenBox& box = answerer.Seen()[0];
  EXPECT_EQ(box.icon, QMessageBox::Information);
  const std::string text = box.text.toStdString();
  EXPECT_EQ(text.rfind("Made the video \"" + target_.string() + "\": ", 0), 0U) << text;
  EXPECT_NE(text.find(" MB, "), std::string::npos) << text;
  const testing::DecodedVideo video = testing::DecodeVideo(target_, {});
  EXPECT_EQ(video.video_codec, "h264");
  EXPECT_EQ(video.sound_codec, "aac");
  EXPECT_EQ(video.height, 892);
  EXPECT_EQ(video.pictures, static_cast<std::int64_t>(Short().ticks) + kGameOverFrames);
  EXPECT_FALSE(std::filesystem::exists(Part()));
  EXPECT_TRUE(Parts().mode.AtMenu());
}

TEST_F(ReplayVideoExportTest, EMakesAVideoOfTheBestScoresReplayWhereTheFileDialogSays) {
  target_ = folder_.Path() / "best.webm";
  OpenWithBest(Short(), false);
  // The desktop's file dialog (Qt's own here), answered as a player would:
  // another name, then Save. Its box blocks the window while it asks.
  QString offered;
  QString filters;
  QTimer answer;
  answer.setInterval(kTimerPeriodMs);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    answer.stop();
    offered = dialog->selectedFiles().value(0);
    filters = dialog->nameFilters().join(QStringLiteral(";;"));
    dialog->selectFile(QString::fromStdString(target_.string()));
    // Save, as the button does (QFileDialog keeps accept protected).
    static_cast<QDialog*>(dialog)->accept();
  });
  answer.start();
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  QTest::keyClick(window_->windowHandle(), Qt::Key_E);
  EXPECT_TRUE(offered.endsWith(QStringLiteral("/tarvolix-%1.mp4").arg(Short().score))) << offered.toStdString();
  EXPECT_TRUE(filters.contains(QStringLiteral("(*.mp4)")) && filters.contains(QStringLiteral("(*.webm)")))
      << filters.toStdString();
  ASSERT_TRUE(Videos().Exporting()) << "no video was started after the file dialog";
  WaitForTheEnd(answerer, true);

  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Information);
  const testing::DecodedVideo video = testing::DecodeVideo(target_, {});
  EXPECT_EQ(video.video_codec, "vp9");
  EXPECT_EQ(video.sound_codec, "opus");
  EXPECT_EQ(video.pictures, static_cast<std::int64_t>(Short().ticks) + kGameOverFrames);
}

TEST_F(ReplayVideoExportTest, AScoreWithoutAReplayOffersNoVideo) {
  // The best has a replay, the second place none.
  OpenWithBest(Short());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  RightClickScore(1);
  // A left click on a score without a replay does nothing either.
  QTest::mouseClick(ScoreLabel(1), Qt::LeftButton);
  EXPECT_TRUE(offered_.empty());
  EXPECT_FALSE(Videos().Exporting());

  // No replay at all: E offers nothing.
  window_.reset();
  std::filesystem::remove_all(folder_.Path() / "replays");
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  bool asked = false;
  Videos().SetFileChooser([&asked](QWidget*, const QString&) {
    asked = true;
    return QString();
  });
  QTest::keyClick(window_->windowHandle(), Qt::Key_E);
  RightClickScore(0);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(Videos().Exporting());
  QTest::qWait(kTimerPeriodMs * 5);
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ReplayVideoExportTest, NoFileChosenMakesNoVideo) {
  OpenWithBest(Short());
  Videos().SetFileChooser([](QWidget*, const QString&) { return QString(); });
  const std::set<std::string> before = FilesUnder(folder_.Path());
  RightClickScore(0);
  EXPECT_FALSE(Videos().Exporting());
  EXPECT_EQ(Videos().ProgressBox(), nullptr);
  EXPECT_EQ(FilesUnder(folder_.Path()), before);
}

TEST_F(ReplayVideoExportTest, CancelStopsTheVideoAndLeavesNoFileBehind) {
  OpenWithBest(Long());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  const std::set<std::string> before = FilesUnder(folder_.Path());
  RightClickScore(0);
  WaitForProgress();
  ASSERT_NE(Videos().ProgressBox(), nullptr);
  auto* cancel = Videos().ProgressBox()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  WaitForTheEnd(answerer, false);

  EXPECT_FALSE(std::filesystem::exists(target_));
  EXPECT_FALSE(std::filesystem::exists(Part()));
  EXPECT_EQ(FilesUnder(folder_.Path()), before);
  EXPECT_TRUE(answerer.Seen().empty()) << "a box came up after the video was stopped";
  EXPECT_TRUE(QTest::qWaitFor([this] { return Parts().mode.AtMenu(); }, kExportDeadlineMs));
}

TEST_F(ReplayVideoExportTest, ATargetThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  target_ = folder_.Path() / "no such folder" / "clip.mp4";
  OpenWithBest(Short());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  const std::set<std::string> before = FilesUnder(folder_.Path());
  RightClickScore(0);
  WaitForTheEnd(answerer, true);

  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Warning);
  // The command line's words.
  EXPECT_EQ(
      answerer.Seen()[0].text.toStdString(),
      "The video \"" + target_.string() + "\" could not be made: it cannot be written: No such file or directory.");
  EXPECT_EQ(FilesUnder(folder_.Path()), before);
}

TEST_F(ReplayVideoExportTest, TheWindowHandlesItsEventsWhileTheMenuWaitsForTheVideo) {
  OpenWithBest(Long());
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  int fired_while_making = 0;
  QTimer timer;
  timer.setInterval(kTimerPeriodMs);
  QObject::connect(&timer, &QTimer::timeout, [&] { fired_while_making += Videos().Exporting() ? 1 : 0; });
  timer.start();
  RightClickScore(0);
  ASSERT_TRUE(Videos().Exporting());
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired_while_making >= 3 || !Videos().Exporting(); }, kExportDeadlineMs));
  EXPECT_GE(fired_while_making, 3) << "the window's timers did not run while the video was made";
  WaitForProgress();

  // The progress box holds the menu as a message box does: Start on a pad,
  // R and E start nothing.
  EXPECT_TRUE(Parts().mode.BoxOpen());
  EXPECT_FALSE(Parts().mode.AtMenu());
  window_->PadStart_Press();
  Videos().MakeVideoOfBest();
  EXPECT_EQ(Parts().mode.Doing(), Activity::kMenu);
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_EQ(offered_.size(), 1U);

  // Esc on the box stops the video as Cancel does.
  QTest::keyClick(Videos().ProgressBox(), Qt::Key_Escape);
  WaitForTheEnd(answerer, false);
  EXPECT_TRUE(answerer.Seen().empty()) << "a box came up after the video was stopped";
  EXPECT_FALSE(std::filesystem::exists(target_));
}

}  // namespace tarvolix
