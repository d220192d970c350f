// Compares the start of one of the game's sounds as a recording holds it with
// the sound as the game makes it, for the sound tests: raw 16-bit
// little-endian samples, one channel, 48000 a second (what
// parec --raw --format=s16le --channels=1 --rate=48000 writes).
//
//   sound_onset <file> <from> <to> <sound>
//
// <sound> is the name of its text in assets/sound ("shot"). The game's
// mixer renders the sound alone, as it plays when nothing else sounds; its
// first 20 ms are placed where they match the recording best between <from>
// and <to> seconds after the recording's start (by cross-correlation), and
// the line printed is "<onset> <largest difference> <first difference>": the
// second of the recording where the sound starts, the largest difference
// from what was made over those 20 ms (in steps of the 16 bits), and the
// millisecond into the sound where the first difference lies ("-" for none).
// "none" alone: the part is silent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "sound/synthesizer.h"
#include "sound/tools/recorded_sound.h"

namespace {

using namespace tarvolix;

constexpr std::size_t kCompared = kSampleRate / 50;  // 20 ms

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: sound_onset <file> <from> <to> <sound>\n", stderr);
    return 2;
  }
  std::string error;
  const std::optional<std::vector<int>> made = MadeSoundStart(argv[4], kCompared, error);
  if (!made) {
    std::fprintf(stderr, "sound_onset: %s\n", error.c_str());
    return 2;
  }
  const std::vector<int> recorded = ReadRecording(argv[1]);
  const std::optional<std::size_t> onset = BestFit(recorded, *made, std::atof(argv[2]), std::atof(argv[3]));
  if (!onset) {
    std::puts("none");
    return 0;
  }
  int largest = 0;
  long first = -1;
  for (std::size_t i = 0; i < kCompared; ++i) {
    const int difference = std::abs(recorded[*onset + i] - (*made)[i]);
    if (difference > 0 && first < 0) first = static_cast<long>(i);
    largest = std::max(largest, difference);
  }
  if (first < 0) {
    std::printf("%.4f 0 -\n", static_cast<double>(*onset) / kSampleRate);
  } else {
    std::printf("%.4f %d %.2f\n", static_cast<double>(*onset) / kSampleRate, largest,
                static_cast<double>(first) * 1000 / kSampleRate);
  }
  return 0;
}
