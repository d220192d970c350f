/*
 * Renders the mixer's output one video frame at a time: Hear queues an event's sound, and
 * NextFrame renders the next 960 samples into a buffer the object owns.
 */
#include "video/offline_sound.h"

#include "sound/tick_sounds.h"

namespace tarvolix {

// 960 x 50 = 48000, so frames cover each second with no samples left over.
static_assert(OfflineSound::kSamplesPerFrame * OfflineSound::kFramesPerSecond == kSampleRate,
              "a video frame holds a whole number of samples");

OfflineSound::OfflineSound(const SoundBank& bank) : mixer_(bank) {}

void OfflineSound::Hear(TickEvent event) { mixer_.Play(static_cast<std::size_t>(SoundOf(event))); }

std::span<const std::int16_t> OfflineSound::NextFrame() {
  // The returned span views samples_, which the next call overwrites.
  mixer_.Render(samples_);
  return samples_;
}

}  // namespace tarvolix
