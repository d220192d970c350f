/*
 * Compares what the sound server played with what the game's own mixer makes. It reads a raw
 * recording into signed samples, renders the opening frames of a named sound with a mixer playing
 * only that sound, and finds where in a time window of the recording those frames line up best. A
 * failure to build the sound bank is passed back as the error.
 */
#include "sound/tools/recorded_sound.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "sound/game_sounds.h"
#include "sound/mixer.h"
#include "sound/synthesizer.h"

namespace tarvolix {

std::vector<int> ReadRecording(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives no bytes and so no samples; an odd last byte is dropped by the
  // halving below.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    // The low byte comes first; the cast to int16 makes 0xFF 0xFF read as -1 rather than 65535.
    samples[i] = static_cast<std::int16_t>(low | (high << 8));
  }
  return samples;
}

std::optional<std::vector<int>> MadeSoundStart(std::string_view name, std::size_t frames, std::string& error) {
  const GameSounds sounds = MakeGameSounds();
  if (!sounds.error.empty()) {
    error = sounds.error;
    return std::nullopt;
  }
  for (int id = 0; id < kSoundCount; ++id) {
    if (FileName(static_cast<SoundId>(id)) != name) continue;
    Mixer mixer(sounds.bank);
    mixer.Play(static_cast<std::size_t>(id));
    std::vector<std::int16_t> made(frames);
    mixer.Render(made);
    return std::vector<int>(made.begin(), made.end());
  }
  error = "no sound \"" + std::string(name) + "\"";
  return std::nullopt;
}

std::optional<std::size_t> BestFit(const std::vector<int>& recorded, const std::vector<int>& made, double from_s,
                                   double to_s) {
  const auto index_of = [&](double seconds) {
    return std::min(recorded.size(), static_cast<std::size_t>(std::max(0.0, seconds * kSampleRate)));
  };
  const std::size_t from = index_of(from_s);
  // This is one past the last start at which all of made still fits before the window's end, so
  // every recorded[at + i] stays in range. For example, to_s 1.0 gives 48000, and with 4800 made
  // samples the last start tried is 43199; a window shorter than made tries none.
  const std::size_t to = index_of(to_s) > made.size() ? index_of(to_s) - made.size() : 0;
  double best = 0;
  std::optional<std::size_t> fit;
  for (std::size_t at = from; at < to; ++at) {
    double sum = 0;
    for (std::size_t i = 0; i < made.size(); ++i) sum += static_cast<double>(recorded[at + i]) * made[i];
    // Best starts at 0, so only a positive sum counts; silence or an inverted match leaves the
    // result empty.
    if (sum > best) {
      best = sum;
      fit = at;
    }
  }
  return fit;
}

}  // namespace tarvolix
