#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvolix::testing {

// A video file decoded again through FFmpeg's libraries: its streams' codecs,
// how many pictures it holds, the pictures asked for (as 0xFFRRGGBB pixels)
// and every sample of its sound (one channel, -1 to 1).
struct DecodedVideo {
  std::string video_codec;
  std::string sound_codec;
  int width = 0;
  int height = 0;
  int sample_rate = 0;
  std::int64_t pictures = 0;
  std::map<std::int64_t, std::vector<std::uint32_t>> kept;
  std::vector<float> samples;
};

// Decodes the whole file, keeping the pictures of the indices given (from 0).
// Fails the test where the file cannot be decoded.
DecodedVideo DecodeVideo(const std::filesystem::path& file, const std::set<std::int64_t>& keep);

// The peak signal-to-noise ratio of two pictures of the same size, over their
// red, green and blue; infinity when they are the same.
double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

}  // namespace tarvolix::testing
