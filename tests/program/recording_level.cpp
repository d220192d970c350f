// Reads a recording for the sound test: raw 16-bit little-endian samples, one
// channel, 48000 a second (what parec --raw --format=s16le --channels=1
// --rate=48000 writes).
//
//   recording_level <file> <from> <to> <threshold>
//
// Looks at the part from <from> to <to> seconds after the recording's start
// and prints "<onset> <peak>": the second at which the first sample reaching
// <threshold> in size lies (or "none"), and the largest sample size there.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <vector>

namespace {

constexpr double kRate = 48000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: recording_level <file> <from> <to> <threshold>\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t count = bytes.size() / 2;
  auto index_of = [&](const char* seconds) {
    const double at = std::max(0.0, std::atof(seconds) * kRate);
    return std::min(count, static_cast<std::size_t>(at));
  };
  const std::size_t from = index_of(argv[2]);
  const std::size_t to = index_of(argv[3]);
  const int threshold = std::atoi(argv[4]);
  long onset = -1;
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) {
    const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    const int sample = static_cast<std::int16_t>(low | (high << 8));
    const int size = sample < 0 ? -sample : sample;
    if (size >= threshold && onset < 0) onset = static_cast<long>(i);
    if (size > peak) peak = size;
  }
  if (onset < 0) {
    std::printf("none %d\n", peak);
  } else {
    std::printf("%.4f %d\n", static_cast<double>(onset) / kRate, peak);
  }
  return 0;
}
