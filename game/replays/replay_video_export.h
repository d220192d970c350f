#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include "play/pixel_image.h"
#include "replay/replay.h"

class QWidget;

namespace tarvolix {

class MenuPanel;
class RankingKeeper;
class WindowMode;

// Asks where a video is to go, offering the name given (a full path); an
// empty answer makes none. The window's is the desktop's file dialog; the
// tests put one of their own.
using ChooseVideoFile = std::function<QString(QWidget* parent, const QString& offered)>;

// A video of a replay of the ranking, made from the menu: a right-click on a
// score with a replay, or E for the best one, asks where it is to go and
// makes it on a thread of its own (the same export as `--video`, at the
// default scale), with a progress box that can stop it. The box is
// window-modal, so the menu waits for it (Play cannot start meanwhile) while
// the window goes on handling its events. Stopped, it leaves nothing, as
// Ctrl+C does on the command line; at its end a box says where the video
// went and how large it is, or why it could not be made, in the command
// line's words.
class ReplayVideoExport : public QObject {
 public:
  // Everything given must outlive this; the font file is the canvas's.
  ReplayVideoExport(QWidget& window, MenuPanel& panel, WindowMode& mode, RankingKeeper& ranking, std::string font_file,
                    const PixelImage& sprite_sheet);
  // A video under way is stopped, and what it wrote removed.
  ~ReplayVideoExport() override;
  ReplayVideoExport(const ReplayVideoExport&) = delete;
  ReplayVideoExport& operator=(const ReplayVideoExport&) = delete;

  // E: the best score's replay, when there is one.
  void MakeVideoOfBest();
  // The replay of the place given (0 for the best).
  void MakeVideoOfPlace(int place);

  bool Exporting() const { return job_ != nullptr; }
  // The progress box while a video is made.
  QProgressDialog* ProgressBox() const { return progress_box_.data(); }
  void SetFileChooser(ChooseVideoFile choose) { choose_ = std::move(choose); }

 private:
  struct Job;

  // The export on its own thread, the progress box over the window.
  void Start(Replay replay, const std::filesystem::path& target);
  // The timer's tick: the progress into the box, or the end once the thread has ended.
  void FollowJob();
  void Finished();

  QWidget& window_;
  WindowMode& mode_;
  RankingKeeper& ranking_;
  std::string font_file_;
  const PixelImage& sprite_sheet_;
  ChooseVideoFile choose_;
  std::unique_ptr<Job> job_;
  QPointer<QProgressDialog> progress_box_;
  // Reads the job's progress and its end while a video is made.
  QTimer progress_timer_;
};

}  // namespace tarvolix
