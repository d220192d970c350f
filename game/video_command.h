#pragma once

#include <string>

#include "replay/replay.h"

namespace tarvolix {

// `--replay FILE --video OUT [--scale K]`: the replay made into a video
// without a window, progress on the standard error, one line at the end.
// Ctrl+C (or a SIGTERM) stops it and leaves nothing behind. Returns the
// program's status: 0 written, 3 written but strayed, 4 to 7 not written
// (extension, writing, full disk, encoding), 130 interrupted.
int MakeVideoOfReplay(const Replay& replay, const std::string& replay_file, const std::string& video_file, int scale);

}  // namespace tarvolix
