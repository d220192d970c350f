// Reads a recording for the sound test: raw 16-bit little-endian samples, one
// channel, 48000 a second (what parec --raw --format=s16le --channels=1
// --rate=48000 writes).
//
//   recording_level <file> <from> <to> <threshold>
//
// Looks at the part from <from> to <to> seconds after the recording's start
// and prints "<onset> <peak>": the second at which the first sample reaching
// <threshold> in size lies (or "none"), and the largest sample size there.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound/synthesizer.h"
#include "sound/tools/recorded_sound.h"

int main(int argc, char** argv) {
  using tarvolix::kSampleRate;
  if (argc != 5) {
    std::fputs("usage: recording_level <file> <from> <to> <threshold>\n", stderr);
    return 2;
  }
  const std::vector<int> samples = tarvolix::ReadRecording(argv[1]);
  auto index_of = [&](const char* seconds) {
    const double at = std::max(0.0, std::atof(seconds) * kSampleRate);
    return std::min(samples.size(), static_cast<std::size_t>(at));
  };
  const std::size_t from = index_of(argv[2]);
  const std::size_t to = index_of(argv[3]);
  const int threshold = std::atoi(argv[4]);
  long onset = -1;
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int size = std::abs(samples[i]);
    if (size >= threshold && onset < 0) onset = static_cast<long>(i);
    peak = std::max(peak, size);
  }
  if (onset < 0) {
    std::printf("none %d\n", peak);
  } else {
    std::printf("%.4f %d\n", static_cast<double>(onset) / kSampleRate, peak);
  }
  return 0;
}
