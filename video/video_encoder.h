#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "video/export_times.h"
#include "video/video_format.h"

namespace tarvolix {

// Writes a video file through FFmpeg's libraries: pictures of a field of a
// fixed size, each of its pixels a square block, at 50 frames a second, and
// one channel of sound at 48000 samples a second.
// Each failure throws a VideoError; a file left unfinished is the caller's to
// remove.
class VideoEncoder {
 public:
  static constexpr int kFramesPerSecond = 50;
  static constexpr int kSampleRate = 48000;

  // Makes the file and starts it. The field's width and height times the
  // scale must be even. A clock given (it must outlive the encoder) counts
  // the time of making the blocks and of encoding and writing apart.
  VideoEncoder(const std::filesystem::path& file, const VideoFormat& format, int field_width, int field_height,
               int scale, PhaseClock* clock = nullptr);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The next picture: the field's pixels of 0xFFRRGGBB, row after row.
  void AddPicture(std::span<const std::uint32_t> field);
  // The next samples of the sound track.
  void AddSound(std::span<const std::int16_t> samples);
  // Encodes what is held back, ends the file and closes it.
  void Finish();

 private:
  struct Streams;
  void Mark(ExportPhase phase) {
    if (clock_ != nullptr) clock_->Mark(phase);
  }

  std::unique_ptr<Streams> streams_;
  PhaseClock* clock_;
};

}  // namespace tarvolix
