#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tarvolix {

// What the player asked for on the command line.
struct LaunchOptions {
  bool mute = false;        // --mute: start with the sound off
  bool fullscreen = false;  // --fullscreen: start in fullscreen
  bool window = false;      // --window: start in a window
  QString replay_file;      // --replay FILE: watch the replay and end; empty when not given
  QString video_file;       // --video OUT with --replay: make a video of it instead; empty when not given
  int video_scale = 0;      // --scale K with --video: 1 to 8; 0 when not given
};

// The outcome of reading the command line. When exit_status is set the
// program prints the texts and ends with that status, before any window opens.
struct CommandLine {
  LaunchOptions options;
  std::optional<int> exit_status;
  QString standard_output;
  QString standard_error;
};

// Reads the arguments (the program's name first). --help and --version end
// the program with status 0; an unknown option or a stray argument ends it
// with status 2 and the usage on stderr, and so do --fullscreen and --window
// together, and --video without --replay, --scale without --video or a scale
// other than 1 to 8. Needs an application object for the
// program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace tarvolix
