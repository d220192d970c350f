/*
 * Turns the program's arguments into a CommandLine: either an exit status with the text to print,
 * or the launch options. All options are registered with Qt's parser first. Checks then run in a
 * fixed order: parse errors, stray arguments, help, version, the fullscreen/window clash, then the
 * video options. The first check that applies returns at once, and each usage error adds the help
 * text after its message. Options are filled in only when every check passes.
 */
#include "game/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "tarvolix_version.h"
#include "video/pixel_blocks.h"

namespace tarvolix {

namespace {

// The status for every usage error below: a bad option, a stray argument or a clash.
constexpr int kUsageError = 2;

QString VersionText() { return QStringLiteral("tarvolix %1\n").arg(QString::fromUtf8(kVersion)); }

// The options alone leave out the keys and the files: the manual page has them.
constexpr QLatin1String kManualPageHint(
    "\nThe keys, the gamepad and the files the game keeps are described in: man 6 tarvolix\n");

// What is wrong with --video and --scale as given; empty when nothing is.
QString WrongVideoOptions(const QCommandLineParser& parser, const QCommandLineOption& replay,
                          const QCommandLineOption& video, const QCommandLineOption& scale) {
  // The checks run in order, so each message names the first missing prerequisite: --video needs
  // --replay, and --scale needs --video.
  if (parser.isSet(video) && !parser.isSet(replay)) return QStringLiteral("--video needs --replay FILE");
  // An option given with an empty value, such as --video= with nothing after it, is set yet has an
  // empty value.
  if (parser.isSet(video) && parser.value(video).isEmpty()) return QStringLiteral("--video needs a file name");
  if (!parser.isSet(scale)) return {};
  if (!parser.isSet(video)) return QStringLiteral("--scale needs --video OUT");
  // toInt sets whole to false for text like "2.5" or "x". "0" parses as whole but fails k < 1, so
  // the message quotes "0".
  bool whole = false;
  const int k = parser.value(scale).toInt(&whole);
  if (!whole || k < 1 || k > kLargestVideoScale) {
    return QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\"")
        .arg(kLargestVideoScale)
        .arg(parser.value(scale));
  }
  return {};
}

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
  const QCommandLineOption video(
      QStringLiteral("video"),
      QStringLiteral("With --replay: write a video of the replay to OUT instead, without a window, as fast as the "
                     "machine allows (.mp4: H.264 and AAC; .webm: VP9 and Opus), then end: with status 2 when FILE "
                     "cannot be played, 3 when it played to another end than it recorded, 4 when OUT ends in "
                     "neither .mp4 nor .webm, 5 when OUT cannot be written, 6 when its disk is full, 7 when the "
                     "encoding fails, 130 when interrupted; nothing is left behind but a whole video."),
      QStringLiteral("OUT"));
  const QCommandLineOption scale(
      QStringLiteral("scale"),
      QStringLiteral("With --video: each pixel of the field a square of K x K pixels of the video, 1 to %1 "
                     "(default: %2, the smallest giving at least 720 lines).")
          .arg(kLargestVideoScale)
          .arg(DefaultVideoScale()),
      QStringLiteral("K"));
  // Qt lists options in the help text in the order they are added, so these follow help and
  // version.
  parser.addOption(mute);
  parser.addOption(fullscreen);
  parser.addOption(window);
  parser.addOption(replay);
  parser.addOption(video);
  parser.addOption(scale);

  CommandLine result;
  // parse fails on an unknown option or on one missing its value. It treats the first argument as
  // the program's name, not as an argument.
  if (!parser.parse(arguments)) {
    result.exit_status = kUsageError;
    result.standard_error = QStringLiteral("tarvolix: %1\n\n%2").arg(parser.errorText(), parser.helpText());
    return result;
  }
  // No positional arguments are declared, so any that remain are an error. Only the first is
  // quoted.
  if (!parser.positionalArguments().isEmpty()) {
    result.exit_status = kUsageError;
    result.standard_error = QStringLiteral("tarvolix: unexpected argument \"%1\"\n\n%2")
                                .arg(parser.positionalArguments().constFirst(), parser.helpText());
    return result;
  }
  // Help comes before version, so a command line with both prints only the help. Parse errors are
  // checked earlier, so --help with an unknown option still ends with status 2.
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
  // Checked after help and version, so --help --fullscreen --window still prints the help with
  // status 0.
  if (parser.isSet(fullscreen) && parser.isSet(window)) {
    result.exit_status = kUsageError;
    result.standard_error =
        QStringLiteral("tarvolix: --fullscreen and --window exclude each other\n\n%1").arg(parser.helpText());
    return result;
  }
  // Empty means the video options are consistent. Any message is printed with the same prefix and
  // help text as the other usage errors.
  if (const QString wrong = WrongVideoOptions(parser, replay, video, scale); !wrong.isEmpty()) {
    result.exit_status = kUsageError;
    result.standard_error = QStringLiteral("tarvolix: %1\n\n%2").arg(wrong, parser.helpText());
    return result;
  }
  result.options.mute = parser.isSet(mute);
  result.options.fullscreen = parser.isSet(fullscreen);
  result.options.window = parser.isSet(window);
  // value returns an empty string for an option not given, which is the header's "empty when not
  // given".
  result.options.replay_file = parser.value(replay);
  result.options.video_file = parser.value(video);
  // WrongVideoOptions has already confirmed a whole number from 1 to kLargestVideoScale, so toInt
  // here cannot fail. 0 stands for no --scale.
  result.options.video_scale = parser.isSet(scale) ? parser.value(scale).toInt() : 0;
  return result;
}

}  // namespace tarvolix
