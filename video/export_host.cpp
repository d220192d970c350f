#include "video/export_host.h"

#include <algorithm>
#include <cmath>

#include "video/offline_sound.h"

namespace tarvolix {

namespace {

constexpr double kFrameSeconds = 1.0 / OfflineSound::kFramesPerSecond;

int FramesOf(double seconds) {
  return static_cast<int>(std::lround(std::max(seconds, 0.0) * OfflineSound::kFramesPerSecond));
}

}  // namespace

void ExportHost::ShowInformation(std::string_view text) {
  frames_.HoldField(FramesOf(kMessageSeconds), text);
  monotonic_ += kMessageSeconds;
}

// The whole time asked passes at once: the game's wait then ends exactly at
// its deadline, however it splits its waits.
void ExportHost::HandleEventsFor(double seconds) {
  frames_.HoldField(FramesOf(seconds), {});
  monotonic_ += std::max(seconds, 0.0);
}

void ExportHost::FramePassed() { monotonic_ += kFrameSeconds; }

}  // namespace tarvolix
