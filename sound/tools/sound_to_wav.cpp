// Makes a sound's text into a WAV file to listen to while editing it:
//
//   sound_to_wav assets/sound/shot.txt /tmp/shot.wav
//
// Prints the sound's length and peak, or the error in its text.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "sound/sound_description.h"
#include "sound/synthesizer.h"

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit mono PCM at the game's rate.
bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format block
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // one channel
  PutLittleEndian(out, tarvolix::kSampleRate, 4);
  PutLittleEndian(out, tarvolix::kSampleRate * 2, 4);  // bytes a second
  PutLittleEndian(out, 2, 2);                          // bytes a frame
  PutLittleEndian(out, 16, 2);                         // bits a sample
  out.write("data", 4);
  PutLittleEndian(out, data_bytes, 4);
  for (float sample : samples) {
    const long value = std::lround(std::fmax(-1.0F, std::fmin(1.0F, sample)) * 32767);
    PutLittleEndian(out, static_cast<std::uint32_t>(value) & 0xFFFF, 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: sound_to_wav SOUND.txt OUT.wav\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "sound_to_wav: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::variant<tarvolix::SoundDescription, std::string> sound = tarvolix::ParseSound(text.str());
  if (const std::string* error = std::get_if<std::string>(&sound)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error->c_str());
    return 1;
  }
  const std::vector<float> samples = tarvolix::Synthesize(std::get<tarvolix::SoundDescription>(sound));
  float peak = 0;
  for (float sample : samples) peak = std::fmax(peak, std::fabs(sample));
  if (!WriteWav(argv[2], samples)) {
    std::fprintf(stderr, "sound_to_wav: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %.3f s, peak %.2f\n", argv[2], static_cast<double>(samples.size()) / tarvolix::kSampleRate,
              static_cast<double>(peak));
  return 0;
}
