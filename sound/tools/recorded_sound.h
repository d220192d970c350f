#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolix {

// Reading back what the sound server played, for the sound tests and the
// bench: a recording of its sink is raw 16-bit little-endian samples, one
// channel, 48000 a second (what parec --raw --format=s16le --channels=1
// --rate=48000 writes).

// The recording's samples; none when the file cannot be read.
std::vector<int> ReadRecording(const char* path);

// The first frames of the game's sound whose text has the name ("shot"), as
// the mixer plays it alone; none, with the reason in error, when there is no
// such sound.
std::optional<std::vector<int>> MadeSoundStart(std::string_view name, std::size_t frames, std::string& error);

// The sample of the recording between from_s and to_s seconds where the made
// samples fit best, by cross-correlation; none when nothing there matches
// them (silence).
std::optional<std::size_t> BestFit(const std::vector<int>& recorded, const std::vector<int>& made, double from_s,
                                   double to_s);

}  // namespace tarvolix
