#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "files/posix_file_store.h"
#include "game/base/program_end.h"
#include "game/base/program_title.h"
#include "game/base/window_clock.h"
#include "game/command_line.h"
#include "game/frm_main.h"
#include "game/player_settings.h"
#include "game/replays/window_replays.h"
#include "game/video_command.h"
#include "replay/quoted_file_name.h"
#include "replay/replay_file.h"
#include "scores/ranking_location.h"
#include "tarvolix_version.h"

namespace {

// Reads the command line before any window or file is touched, so --help and
// --version work without a display.
tarvolix::CommandLine ReadCommandLine(int argc, char* argv[]) {
  const QCoreApplication reader(argc, argv);
  return tarvolix::ParseCommandLine(QCoreApplication::arguments());
}

// Beside the program where the ranking can be saved there, else a shared
// ranking an administrator set up, else the player's own data folder.
std::filesystem::path RankingFolder(tarvolix::FileStore& store) {
  const auto ranking = tarvolix::ChooseRankingFolder(
      {QCoreApplication::applicationDirPath().toStdString(), tarvolix::kSharedRankingFolder,
       tarvolix::PlayerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))},
      store);
  // The ranking's own message, when the file cannot be made there, follows.
  if (ranking.error) {
    std::fprintf(stderr, "tarvolix: the folder \"%s\" for the score ranking could not be made: %s\n",
                 ranking.folder.c_str(), ranking.error.message().c_str());
  }
  return ranking.folder;
}

// A --replay file that cannot be played ends the program with this status, before any window opens.
constexpr int kUnplayableReplayStatus = 2;
// A --replay file that played to another end than it recorded ends the program with this status.
constexpr int kStrayedReplayStatus = 3;

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("tarvolix"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(tarvolix::kVersion));
  const tarvolix::CommandLine command_line = ReadCommandLine(argc, argv);
  if (command_line.exit_status) {
    std::fputs(qPrintable(command_line.standard_output), stdout);
    std::fputs(qPrintable(command_line.standard_error), stderr);
    return *command_line.exit_status;
  }
  tarvolix::PosixFileStore store;
  std::optional<tarvolix::Replay> replay;
  const std::string replay_file = QFile::encodeName(command_line.options.replay_file).toStdString();
  if (!replay_file.empty()) {
    tarvolix::DecodedReplay read = tarvolix::LoadReplayFile(store, replay_file);
    if (!read.replay) {
      std::fprintf(stderr, "tarvolix: %s\n", read.reason.c_str());
      return kUnplayableReplayStatus;
    }
    replay = std::move(read.replay);
  }
  // A video of the replay is made without a window, and without the display's connection.
  if (replay && !command_line.options.video_file.isEmpty()) {
    return tarvolix::MakeVideoOfReplay(*replay, replay_file,
                                       QFile::encodeName(command_line.options.video_file).toStdString(),
                                       command_line.options.video_scale);
  }

  // Whole-number device pixel ratios keep every canvas pixel a square block.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  // Matches the window to its desktop entry (its icon in docks and task bars).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(tarvolix::kApplicationId));

  tarvolix::PlayerSettings settings(tarvolix::PlayerSettings::DefaultFile());
  // An option given is the player's choice, kept like the key's.
  if (command_line.options.fullscreen) settings.SetFullscreen(true);
  if (command_line.options.window) settings.SetFullscreen(false);
  if (command_line.options.mute) settings.SetMuted(true);
  // Set when a --replay strays; any way the program ends from then on ends it so.
  int end_status = 0;
  try {
    tarvolix::SystemClock clock;
    tarvolix::frmMain window(RankingFolder(store), store, settings, clock,
                             [&end_status] { tarvolix::EndProgramWithStatus(end_status); });
    window.show();
    if (replay) {
      window.Parts().replays.OnStrayedBeforeEnd([&end_status, &replay_file](std::string_view why) {
        std::fprintf(stderr, "tarvolix: The replay %s did not come to the end it recorded: %.*s.\n",
                     tarvolix::QuotedFileName(replay_file).c_str(), static_cast<int>(why.size()), why.data());
        std::fflush(stderr);
        end_status = kStrayedReplayStatus;
      });
      window.WatchReplayAndEnd(std::move(*replay));
    }
    return QApplication::exec();
  } catch (const std::exception& error) {
    // Also where the box cannot be read: without a font its text shows as empty squares.
    std::fprintf(stderr, "tarvolix: %s\n", error.what());
    QMessageBox::critical(nullptr, QString::fromUtf8(tarvolix::kProgramTitle), QString::fromUtf8(error.what()));
    return 1;
  }
}
