// Reads what the bench recorded from its sound server's sink: raw 16-bit
// little-endian samples, one channel, 48000 a second.
//
//   sound_recording dropouts <file>
//       "<dropouts> <sounding seconds> <gaps in ms>": a dropout is a run of
//       1 ms or more of exact silence that starts or ends at a sample no
//       sound of the game starts or ends with (every sound starts and ends
//       within a few steps of 0, so a sound cut off, or going on after a
//       gap, shows as a step of more than kEdge)
//   sound_recording onset <file> <from> <to> <sound>
//       the second where the sound named (its text's name: "shot") starts
//       between <from> and <to>, by cross-correlation of its first 20 ms
//       with the recording; "none" for silence
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/synthesizer.h"
#include "sound/tools/recorded_sound.h"

namespace {

using namespace tarvolix;

constexpr std::size_t kShortestGap = kSampleRate / 1000;  // 1 ms
// The game's sounds start and end within 71 steps of 0.
constexpr int kEdge = 400;
constexpr std::size_t kCompared = kSampleRate / 50;  // 20 ms

int Dropouts(const std::vector<int>& samples) {
  int dropouts = 0;
  std::size_t sounding = 0;
  std::string gaps;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] != 0) {
      ++sounding;
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < samples.size() && samples[i] == 0) ++i;
    const bool inside = start > 0 && i < samples.size();
    if (!inside || i - start < kShortestGap) continue;
    if (std::abs(samples[start - 1]) > kEdge || std::abs(samples[i]) > kEdge) {
      ++dropouts;
      gaps += ' ';
      gaps += std::to_string(static_cast<double>(i - start) * 1000 / kSampleRate).substr(0, 5);
    }
  }
  std::printf("%d %.1f%s\n", dropouts, static_cast<double>(sounding) / kSampleRate, gaps.c_str());
  return 0;
}

int Onset(const std::vector<int>& recorded, double from_s, double to_s, std::string_view name) {
  std::string error;
  const std::optional<std::vector<int>> made = MadeSoundStart(name, kCompared, error);
  if (!made) return 2;
  if (const std::optional<std::size_t> onset = BestFit(recorded, *made, from_s, to_s)) {
    std::printf("%.5f\n", static_cast<double>(*onset) / kSampleRate);
  } else {
    std::puts("none");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 2 ? argv[1] : "";
  if (what == "dropouts" && argc == 3) return Dropouts(ReadRecording(argv[2]));
  if (what == "onset" && argc == 6)
    return Onset(ReadRecording(argv[2]), std::atof(argv[3]), std::atof(argv[4]), argv[5]);
  std::fputs("usage: sound_recording dropouts <file> | onset <file> <from> <to> <sound>\n", stderr);
  return 2;
}
