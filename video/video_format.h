#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarvolix {

// What a video file is made of, chosen by its name's extension.
struct VideoFormat {
  std::string_view container;    // the muxer's name
  std::string_view video_codec;  // the encoder's name
  std::string_view sound_codec;
};

// ".mp4": H.264 and AAC; ".webm": VP9 and Opus; either in any case of
// letters. None for any other extension.
std::optional<VideoFormat> VideoFormatFor(const std::filesystem::path& file);

// The extensions VideoFormatFor knows, for messages: ".mp4 or .webm".
constexpr std::string_view kVideoExtensions = ".mp4 or .webm";

}  // namespace tarvolix
