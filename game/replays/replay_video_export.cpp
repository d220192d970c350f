#include "game/replays/replay_video_export.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include "game/base/message_boxes.h"
#include "game/base/window_mode.h"
#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "game/replays/ranking_keeper.h"
#include "play/typeface.h"
#include "replay/quoted_file_name.h"
#include "replay/stray_reason.h"
#include "sound/game_sounds.h"
#include "tarvolix_version.h"
#include "video/export_messages.h"
#include "video/pixel_blocks.h"
#include "video/replay_export.h"

namespace tarvolix {

namespace {

constexpr int kBestPlace = 0;
// How often the progress box is brought up to date, and the end looked for.
constexpr int kProgressPeriodMs = 100;
const QString kMp4Filter = QStringLiteral("MP4 video, H.264 (*.mp4)");
const QString kWebmFilter = QStringLiteral("WebM video, VP9 (*.webm)");

// The desktop's file dialog. A name typed without an extension takes the
// one of the kind of file chosen.
QString ChooseWithFileDialog(QWidget* parent, const QString& offered) {
  QString chosen_filter = kMp4Filter;
  QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save the video"), offered,
                                              kMp4Filter + QStringLiteral(";;") + kWebmFilter, &chosen_filter);
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) {
    file += chosen_filter == kWebmFilter ? QStringLiteral(".webm") : QStringLiteral(".mp4");
  }
  return file;
}

// The player's videos folder where there is one, else the home folder.
QString OfferedFile(std::int32_t score) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("tarvolix-%1.mp4").arg(score));
}

}  // namespace

// One video under way. The thread reads the replay, the sprites, the target
// and the stop, and writes the progress and, before it ends, the result.
struct ReplayVideoExport::Job {
  Replay replay;
  PixelImage sprite_sheet;
  std::string font_file;
  std::filesystem::path target;
  std::atomic<bool> stop = false;
  std::atomic<std::uint32_t> ticks_played = 0;
  std::atomic<bool> done = false;
  ExportResult result;
  std::thread thread;
};

namespace {

ExportResult Failed(std::string reason) { return {ExportOutcome::kEncoding, std::move(reason), 0, 0, false}; }

// On the job's thread: its own font, sounds and canvas, nothing of the window.
ExportResult MakeVideo(const Replay& replay, const PixelImage& sprite_sheet, const std::string& font_file,
                       const std::filesystem::path& target, const std::atomic<bool>& stop,
                       std::atomic<std::uint32_t>& ticks_played) {
  try {
    const std::unique_ptr<Typeface> typeface = Typeface::Load(font_file);
    const GameSounds sounds = MakeGameSounds();
    if (!sounds.error.empty()) return Failed(sounds.error);
    const VideoExport video{
        replay,
        *typeface,
        sprite_sheet,
        sounds.bank,
        target,
        DefaultVideoScale(),
        [&ticks_played](const ExportProgress& now) { ticks_played.store(now.ticks_played, std::memory_order_relaxed); },
        &stop};
    return ExportReplayVideo(video);
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
}

}  // namespace

ReplayVideoExport::ReplayVideoExport(QWidget& window, MenuPanel& panel, WindowMode& mode, RankingKeeper& ranking,
                                     std::string font_file, const PixelImage& sprite_sheet)
    : QObject(&window),
      window_(window),
      mode_(mode),
      ranking_(ranking),
      font_file_(std::move(font_file)),
      sprite_sheet_(sprite_sheet),
      choose_(ChooseWithFileDialog) {
  panel.Picture3()->OnVideoChosen([this](int place) { MakeVideoOfPlace(place); });
  progress_timer_.setInterval(kProgressPeriodMs);
  connect(&progress_timer_, &QTimer::timeout, this, &ReplayVideoExport::FollowJob);
}

ReplayVideoExport::~ReplayVideoExport() {
  if (job_) {
    job_->stop.store(true, std::memory_order_relaxed);
    job_->thread.join();
  }
  delete progress_box_.data();
}

void ReplayVideoExport::MakeVideoOfBest() {
  if (ranking_.Held()[kBestPlace]) MakeVideoOfPlace(kBestPlace);
}

void ReplayVideoExport::MakeVideoOfPlace(int place) {
  // At the menu only, one video at a time.
  if (!mode_.AtMenu() || Exporting()) return;
  DecodedReplay read = ranking_.Read(place);
  if (!read.replay) {
    ShowWarningBox(&window_, QString::fromStdString(read.reason));
    return;
  }
  const QString chosen = choose_(&window_, OfferedFile(read.replay->score));
  // The chooser's own box may still count as open here: only the menu is asked for.
  if (chosen.isEmpty() || mode_.Doing() != Activity::kMenu || Exporting()) return;
  Start(std::move(*read.replay), chosen.toStdString());
}

void ReplayVideoExport::Start(Replay replay, const std::filesystem::path& target) {
  job_ = std::make_unique<Job>();
  Job& job = *job_;
  job.replay = std::move(replay);
  job.sprite_sheet = sprite_sheet_;
  job.font_file = font_file_;
  job.target = target;
  job.thread = std::thread([&job] {
    job.result = MakeVideo(job.replay, job.sprite_sheet, job.font_file, job.target, job.stop, job.ticks_played);
    job.done.store(true, std::memory_order_release);
  });

  const QString name = QString::fromStdString(QuotedFileName(target.string()));
  progress_box_ = new QProgressDialog(QStringLiteral("Making the video %1").arg(name), QStringLiteral("Cancel"), 0,
                                      static_cast<int>(job.replay.ticks), &window_);
  progress_box_->setWindowTitle(window_.windowTitle());
  progress_box_->setWindowModality(Qt::WindowModal);
  progress_box_->setAutoReset(false);
  progress_box_->setAutoClose(false);
  progress_box_->setMinimumDuration(0);
  // Cancel, Esc or closing the box: the export stops at its next frame and
  // removes what it wrote.
  connect(progress_box_, &QProgressDialog::canceled, this, [this] {
    if (job_) job_->stop.store(true, std::memory_order_relaxed);
  });
  progress_box_->show();
  progress_timer_.start();
}

void ReplayVideoExport::FollowJob() {
  if (!job_) return;
  // However the box went (Cancel, Esc, closed, cancel() that emits no signal), the export stops.
  if (!progress_box_ || progress_box_->wasCanceled() || !progress_box_->isVisible()) {
    job_->stop.store(true, std::memory_order_relaxed);
  }
  if (job_->done.load(std::memory_order_acquire)) {
    Finished();
    return;
  }
  // Only while the box shows: a modal box handles the window's events inside setValue.
  if (progress_box_ && progress_box_->isVisible()) {
    progress_box_->setValue(static_cast<int>(job_->ticks_played.load(std::memory_order_relaxed)));
  }
}

void ReplayVideoExport::Finished() {
  progress_timer_.stop();
  job_->thread.join();
  const std::unique_ptr<Job> job = std::move(job_);
  // Gone at once, with the timer QProgressDialog shows itself by, so that
  // nothing of it can come back over the end's box. Nothing of the box runs
  // here: only this object's timer calls this.
  delete progress_box_.data();
  const ExportResult& result = job->result;
  const std::string name = QuotedFileName(job->target.string());
  if (result.outcome == ExportOutcome::kStopped) return;
  if (result.outcome != ExportOutcome::kWritten) {
    ShowWarningBox(&window_, QString::fromStdString(NotMadeVideoText(name, result)));
    return;
  }
  std::string text = MadeVideoText(name, result) + ".";
  if (result.strayed) {
    text +=
        "\n\nThe replay did not come to the end it recorded: " + StrayReason(job->replay.program_version, kVersion) +
        ".";
  }
  ShowInformationBox(&window_, QString::fromStdString(text));
}

}  // namespace tarvolix
