#pragma once

#include <cstdint>
#include <span>

#include "play/tick_events.h"
#include "sound/mixer.h"
#include "sound/synthesizer.h"

namespace tarvolix {

// The game's sound made away from any sound device, one video frame at a
// time: each event heard starts at the first sample of the next frame
// rendered, through the same mixer and the same sounds as in the window.
class OfflineSound {
 public:
  static constexpr int kFramesPerSecond = 50;
  // 960 at 48000 samples a second.
  static constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;

  // The bank must outlive the sound.
  explicit OfflineSound(const SoundBank& bank);

  // An event of the game: its sound starts with the next frame.
  void Hear(TickEvent event);
  // The samples of the next frame, one channel at 48000 a second.
  std::span<const std::int16_t> NextFrame();

 private:
  Mixer mixer_;
  std::int16_t samples_[kSamplesPerFrame] = {};
};

}  // namespace tarvolix
