#pragma once

#include <string>
#include <string_view>

#include "video/replay_export.h"

namespace tarvolix {

// The words that tell how the making of a video ended, the same on the
// command line and in the window; the file's name as it is to be shown.

// "Made the video NAME: 1.2 MB, 9.8 seconds", without an end, for each to
// add what it tells beside.
std::string MadeVideoText(std::string_view name, const ExportResult& result);

// "The video NAME could not be made: REASON."
std::string NotMadeVideoText(std::string_view name, const ExportResult& result);

}  // namespace tarvolix
