/*
 * Builds the texts that report a finished or failed video, from an ExportResult's size, frame
 * count and reason.
 */
#include "video/export_messages.h"

#include <cstdio>

#include "video/offline_sound.h"

namespace tarvolix {

std::string MadeVideoText(std::string_view name, const ExportResult& result) {
  char figures[64];
  // For example, 1234567 bytes and 490 frames at 50 frames a second give ": 1.2 MB, 9.8 seconds".
  std::snprintf(figures, sizeof figures, ": %.1f MB, %.1f seconds", static_cast<double>(result.bytes) / 1e6,
                static_cast<double>(result.frames) / OfflineSound::kFramesPerSecond);
  return "Made the video " + std::string(name) + figures;
}

std::string NotMadeVideoText(std::string_view name, const ExportResult& result) {
  return "The video " + std::string(name) + " could not be made: " + result.reason + ".";
}

}  // namespace tarvolix
