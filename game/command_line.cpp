#include "game/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "tarvolix_version.h"

namespace tarvolix {

namespace {

constexpr int kUsageError = 2;

QString VersionText() { return QStringLiteral("tarvolix %1\n").arg(QString::fromUtf8(kVersion)); }

// The options alone leave out the keys and the files: the manual page has them.
constexpr QLatin1String kManualPageHint(
    "\nThe keys, the gamepad and the files the game keeps are described in: man 6 tarvolix\n");

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("A side-scrolling arcade shooter: fly over the landscape, shoot and bomb the targets on the "
                     "ground and keep the fuel up."));
  // Qt's own help option would offer --help-all, about Qt's options, which
  // this program does not take on its command line.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and end."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and end."));
  parser.addOption(help);
  parser.addOption(version);
  const QCommandLineOption mute(QStringLiteral("mute"), QStringLiteral("Start with the sound off (M toggles it)."));
  const QCommandLineOption fullscreen(QStringLiteral("fullscreen"),
                                      QStringLiteral("Start in fullscreen (F11 toggles it)."));
  const QCommandLineOption window(QStringLiteral("window"), QStringLiteral("Start in a window (F11 toggles it)."));
  const QCommandLineOption replay(
      QStringLiteral("replay"),
      QStringLiteral("Play the replay in FILE in the window, then end: with status 2 when FILE cannot be played, 3 "
                     "when it played to another end than it recorded."),
      QStringLiteral("FILE"));
  parser.addOption(mute);
  parser.addOption(fullscreen);
  parser.addOption(window);
  parser.addOption(replay);

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.exit_status = kUsageError;
    result.standard_error = QStringLiteral("tarvolix: %1\n\n%2").arg(parser.errorText(), parser.helpText());
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.exit_status = kUsageError;
    result.standard_error = QStringLiteral("tarvolix: unexpected argument \"%1\"\n\n%2")
                                .arg(parser.positionalArguments().constFirst(), parser.helpText());
    return result;
  }
  if (parser.isSet(help)) {
    result.exit_status = 0;
    result.standard_output = parser.helpText() + kManualPageHint;
    return result;
  }
  if (parser.isSet(version)) {
    result.exit_status = 0;
    result.standard_output = VersionText();
    return result;
  }
  if (parser.isSet(fullscreen) && parser.isSet(window)) {
    result.exit_status = kUsageError;
    result.standard_error =
        QStringLiteral("tarvolix: --fullscreen and --window exclude each other\n\n%1").arg(parser.helpText());
    return result;
  }
  result.options.mute = parser.isSet(mute);
  result.options.fullscreen = parser.isSet(fullscreen);
  result.options.window = parser.isSet(window);
  result.options.replay_file = parser.value(replay);
  return result;
}

}  // namespace tarvolix
