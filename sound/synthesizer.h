#pragma once

#include <vector>

#include "sound/sound_description.h"

namespace tarvolix {

// Every sound is made, mixed and played at this rate, in one channel.
constexpr int kSampleRate = 48000;

// The samples of a sound, full scale -1 to 1, kSampleRate a second: its
// tones added together, each from its own start. The same description always
// gives the same samples (the noise comes from a fixed seed).
std::vector<float> Synthesize(const SoundDescription& sound);

}  // namespace tarvolix
