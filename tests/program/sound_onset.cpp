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
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "game_sounds.h"
#include "mixer.h"
#include "synthesizer.h"

namespace {

using namespace tarvolix;

constexpr std::size_t kCompared = kSampleRate / 50;  // 20 ms

std::vector<int> Recording(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(low | (high << 8));
  }
  return samples;
}

// The sound's first 20 ms as the mixer plays it alone.
std::vector<int> Made(const SoundBank& bank, std::size_t sound) {
  Mixer mixer(bank);
  mixer.Play(sound);
  std::vector<std::int16_t> frames(kCompared);
  mixer.Render(frames);
  return {frames.begin(), frames.end()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: sound_onset <file> <from> <to> <sound>\n", stderr);
    return 2;
  }
  const GameSounds sounds = MakeGameSounds();
  std::size_t sound = kSoundCount;
  for (int id = 0; id < kSoundCount; ++id) {
    if (FileName(static_cast<SoundId>(id)) == std::string_view(argv[4])) sound = static_cast<std::size_t>(id);
  }
  if (!sounds.error.empty() || sound == kSoundCount) {
    std::fprintf(stderr, "sound_onset: no sound \"%s\" %s\n", argv[4], sounds.error.c_str());
    return 2;
  }
  const std::vector<int> made = Made(sounds.bank, sound);
  const std::vector<int> recorded = Recording(argv[1]);
  const auto index_of = [&](const char* seconds) {
    return std::min(recorded.size(), static_cast<std::size_t>(std::max(0.0, std::atof(seconds) * kSampleRate)));
  };
  const std::size_t from = index_of(argv[2]);
  const std::size_t to = index_of(argv[3]) > kCompared ? index_of(argv[3]) - kCompared : 0;
  double best = 0;
  std::size_t onset = 0;
  for (std::size_t at = from; at < to; ++at) {
    double sum = 0;
    for (std::size_t i = 0; i < kCompared; ++i) sum += static_cast<double>(recorded[at + i]) * made[i];
    if (sum > best) {
      best = sum;
      onset = at;
    }
  }
  if (best <= 0) {
    std::puts("none");
    return 0;
  }
  int largest = 0;
  long first = -1;
  for (std::size_t i = 0; i < kCompared; ++i) {
    const int difference = std::abs(recorded[onset + i] - made[i]);
    if (difference > 0 && first < 0) first = static_cast<long>(i);
    largest = std::max(largest, difference);
  }
  if (first < 0) {
    std::printf("%.4f 0 -\n", static_cast<double>(onset) / kSampleRate);
  } else {
    std::printf("%.4f %d %.2f\n", static_cast<double>(onset) / kSampleRate, largest,
                static_cast<double>(first) * 1000 / kSampleRate);
  }
  return 0;
}
