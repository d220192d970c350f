/*
 * Checks how ParseCommandLine turns an argument list into play options, or into an exit status
 * with text for standard output or standard error. A result with no exit status means the program
 * goes on with the options. Help and version end with status 0 and print only to standard output.
 * Any misuse ends with status 2 and puts the usage on standard error. Each table-driven test
 * traces its case's arguments, so a failure names the line that broke.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "game/command_line.h"

namespace tarvolix {

namespace {

// Puts a program name before the arguments, as argv holds one, so every listed argument is read as
// an option or a stray argument.
CommandLine Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("tarvolix"));
  return ParseCommandLine(arguments);
}

}  // namespace

TEST(CommandLineTest, OptionsForThePlayStartTheGame) {
  // Options combine in any order, and --replay takes its file either as the next argument or after
  // an equals sign; a file name with spaces and an apostrophe passes through whole.
  const struct {
    QStringList arguments;
    bool mute;
    bool fullscreen;
    bool window;
    QString replay_file;
  } cases[] = {
      {{}, false, false, false, {}},
      {{"--mute"}, true, false, false, {}},
      {{"--fullscreen"}, false, true, false, {}},
      {{"--fullscreen", "--mute"}, true, true, false, {}},
      {{"--window"}, false, false, true, {}},
      {{"--mute", "--window"}, true, false, true, {}},
      {{"--replay", "a friend's game.tvr"}, false, false, false, "a friend's game.tvr"},
      {{"--replay=best.tvr", "--mute"}, true, false, false, "best.tvr"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.arguments.join(' ').toStdString());
    const CommandLine line = Parse(entry.arguments);
    EXPECT_FALSE(line.exit_status.has_value());
    EXPECT_EQ(line.options.mute, entry.mute);
    EXPECT_EQ(line.options.fullscreen, entry.fullscreen);
    EXPECT_EQ(line.options.window, entry.window);
    EXPECT_EQ(line.options.replay_file, entry.replay_file);
  }
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithStatusZero) {
  const CommandLine help = Parse({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.standard_output.contains("Usage:"));
  // Every option the parser accepts must appear in the help, with the placeholder its value takes.
  for (const char* option : {"--help", "--version", "--mute", "--fullscreen", "--window", "--replay <FILE>"}) {
    EXPECT_TRUE(help.standard_output.contains(option)) << option;
  }
  EXPECT_TRUE(help.standard_output.endsWith("man 6 tarvolix\n")) << help.standard_output.toStdString();
  // The statuses a script checking a replay tells apart.
  EXPECT_TRUE(help.standard_output.simplified().contains(
      "then end: with status 2 when FILE cannot be played, 3 when it played to another end than it recorded."))
      << help.standard_output.toStdString();
  EXPECT_TRUE(help.standard_error.isEmpty());

  const CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_output, QStringLiteral("tarvolix 1.0.0\n"));
}

TEST(CommandLineTest, UnknownOptionOrStrayArgumentGivesTheUsageOnStderr) {
  // A bare --replay with no file is misuse, just as an unknown option or a stray word is.
  for (const QStringList& arguments :
       {QStringList{"--frobnicate"}, QStringList{"-q"}, QStringList{"level3"}, QStringList{"--replay"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.exit_status, 2);
    EXPECT_TRUE(line.standard_output.isEmpty());
    // Strips the leading dashes so the check holds whether the message quotes the name with them
    // or without: "--frobnicate" becomes "frobnicate", "-q" becomes "q", and "level3" stays as it
    // is.
    QString name = arguments.constFirst();
    name.remove(QRegularExpression("^-+"));
    EXPECT_TRUE(line.standard_error.contains(name));
    EXPECT_TRUE(line.standard_error.contains("Usage:"));
  }
}

TEST(CommandLineTest, VideoTakesItsFileAndScaleWithAReplay) {
  // The third case gives --video and --scale before --replay, so the checks do not depend on
  // order; without --scale the scale stays 0.
  const struct {
    QStringList arguments;
    QString video_file;
    int scale;
  } cases[] = {
      {{"--replay", "best.tvr", "--video", "best.mp4"}, "best.mp4", 0},
      {{"--replay", "best.tvr", "--video=my best.webm", "--scale", "1"}, "my best.webm", 1},
      {{"--video", "best.mp4", "--scale=8", "--replay", "best.tvr"}, "best.mp4", 8},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.arguments.join(' ').toStdString());
    const CommandLine line = Parse(entry.arguments);
    EXPECT_FALSE(line.exit_status.has_value()) << line.standard_error.toStdString();
    EXPECT_EQ(line.options.replay_file, QStringLiteral("best.tvr"));
    EXPECT_EQ(line.options.video_file, entry.video_file);
    EXPECT_EQ(line.options.video_scale, entry.scale);
  }
  const CommandLine help = Parse({"--help"});
  for (const char* option : {"--video <OUT>", "--scale <K>"})
    EXPECT_TRUE(help.standard_output.contains(option)) << option;
  EXPECT_TRUE(help.standard_output.simplified().contains(
      "4 when OUT ends in neither .mp4 nor .webm, 5 when OUT cannot be written, 6 when its disk is full"))
      << help.standard_output.toStdString();
}

TEST(CommandLineTest, VideoOrScaleWithoutWhatTheyNeedGiveTheUsageOnStderr) {
  // Each case pairs a misuse with the words its message must hold. --video needs --replay and a
  // non-empty name, --scale needs --video, and the scale must be a whole number from 1 to 8,
  // quoted back as given. A --scale with nothing after it names the option.
  const struct {
    QStringList arguments;
    const char* said;
  } cases[] = {
      {{"--video", "best.mp4"}, "--video needs --replay FILE"},
      {{"--replay", "best.tvr", "--video", ""}, "--video needs a file name"},
      {{"--replay", "best.tvr", "--scale", "2"}, "--scale needs --video OUT"},
      {{"--replay", "best.tvr", "--video", "best.mp4", "--scale", "0"}, "from 1 to 8, not \"0\""},
      {{"--replay", "best.tvr", "--video", "best.mp4", "--scale", "9"}, "from 1 to 8, not \"9\""},
      {{"--replay", "best.tvr", "--video", "best.mp4", "--scale", "2.5"}, "from 1 to 8, not \"2.5\""},
      {{"--replay", "best.tvr", "--video", "best.mp4", "--scale"}, "--scale"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.arguments.join(' ').toStdString());
    const CommandLine line = Parse(entry.arguments);
    EXPECT_EQ(line.exit_status, 2);
    EXPECT_TRUE(line.standard_output.isEmpty());
    EXPECT_TRUE(line.standard_error.contains(entry.said)) << line.standard_error.toStdString();
    EXPECT_TRUE(line.standard_error.contains("Usage:"));
  }
}

TEST(CommandLineTest, FullscreenAndWindowTogetherGiveTheUsageOnStderr) {
  const CommandLine line = Parse({"--window", "--fullscreen"});
  EXPECT_EQ(line.exit_status, 2);
  EXPECT_TRUE(line.standard_error.contains("exclude each other"));
  EXPECT_TRUE(line.standard_error.contains("Usage:"));
}

}  // namespace tarvolix
