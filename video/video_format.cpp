/*
 * Turns a file name's extension into the muxer and encoder names its video needs, or none for an
 * unknown extension.
 */
#include "video/video_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarvolix {

std::optional<VideoFormat> VideoFormatFor(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lowered letter by letter, so ".MP4" matches too.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".mp4") return VideoFormat{"mp4", "libx264", "aac"};
  if (extension == ".webm") return VideoFormat{"webm", "libvpx-vp9", "libopus"};
  return std::nullopt;
}

}  // namespace tarvolix
