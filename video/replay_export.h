#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "play/pixel_image.h"
#include "replay/replay.h"
#include "sound/mixer.h"
#include "video/export_times.h"

namespace tarvolix {

class Typeface;

// How far a video under way has come.
struct ExportProgress {
  std::uint32_t ticks_played = 0;
  std::uint32_t ticks = 0;  // of the replay
  std::int64_t frames = 0;  // made so far, 50 a second of video
};

// A video to make of a replay: the field as the window shows it while the
// replay plays, every tick one frame at 50 frames a second, each canvas pixel a
// square block of scale x scale pixels; the level-end message over the field
// for two seconds and the GAME OVER wait as long as in the window, and the
// game's sounds mixed at the ticks they happen in.
struct VideoExport {
  const Replay& replay;
  const Typeface& typeface;
  const PixelImage& sprite_sheet;
  const SoundBank& sounds;
  std::filesystem::path target;  // its extension chooses the format
  int scale = 2;
  // After each frame; may be empty.
  std::function<void(const ExportProgress&)> on_progress;
  // Read after each frame: once true, the export stops and removes what it wrote.
  const std::atomic<bool>* stop = nullptr;
  // Where the time goes, added up here when given (for the bench).
  ExportTimes* times = nullptr;
};

enum class ExportOutcome {
  kWritten,
  kStopped,           // asked to stop; nothing left behind
  kUnknownExtension,  // neither .mp4 nor .webm
  kCannotWrite,       // the target or the file beside it cannot be made or written
  kDiskFull,
  kEncoding,  // the libraries refused
};

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::kWritten;
  // Why it was not written, to follow "could not be made: ".
  std::string reason;
  std::uintmax_t bytes = 0;  // of the file written
  std::int64_t frames = 0;   // of video made
  // The replay played to another end than it recorded (made under other
  // rules); the video shows what it played.
  bool strayed = false;
};

// Makes the video in a hidden file beside the target and renames it to the
// target once whole; whatever goes wrong, or when stopped, that file is
// removed and the target is left as it was.
ExportResult ExportReplayVideo(const VideoExport& job);

// The hidden file beside the target that a video is made in.
std::filesystem::path FileBesideTarget(const std::filesystem::path& target);

}  // namespace tarvolix
