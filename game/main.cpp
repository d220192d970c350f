#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "command_line.h"
#include "frm_main.h"
#include "player_settings.h"
#include "posix_file_store.h"
#include "program_title.h"
#include "ranking_location.h"
#include "replay_file.h"
#include "tarvolix_version.h"
#include "window_clock.h"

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
  std::optional<tarvolix::Replay> replay;
  if (!command_line.options.replay_file.isEmpty()) {
    tarvolix::DecodedReplay read =
        tarvolix::LoadReplayFile(QFile::encodeName(command_line.options.replay_file).toStdString());
    if (!read.replay) {
      std::fprintf(stderr, "tarvolix: %s\n", read.reason.c_str());
      return kUnplayableReplayStatus;
    }
    replay = std::move(read.replay);
  }

  // Whole-number device pixel ratios keep every canvas pixel a square block.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  // Matches the window to its desktop entry (its icon in docks and task bars).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(tarvolix::kApplicationId));

  tarvolix::PosixFileStore store;
  tarvolix::PlayerSettings settings(tarvolix::PlayerSettings::DefaultFile());
  // An option given is the player's choice, kept like the key's.
  if (command_line.options.fullscreen) settings.SetFullscreen(true);
  if (command_line.options.window) settings.SetFullscreen(false);
  if (command_line.options.mute) settings.SetMuted(true);
  try {
    tarvolix::SystemClock clock;
    tarvolix::frmMain window(RankingFolder(store), store, settings, clock);
    window.show();
    if (replay) window.WatchReplayAndEnd(std::move(*replay));
    return QApplication::exec();
  } catch (const std::exception& error) {
    // Also where the box cannot be read: without a font its text shows as empty squares.
    std::fprintf(stderr, "tarvolix: %s\n", error.what());
    QMessageBox::critical(nullptr, QString::fromUtf8(tarvolix::kProgramTitle), QString::fromUtf8(error.what()));
    return 1;
  }
}
