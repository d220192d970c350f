/*
 * Turns tick events into sounds: SoundOf looks each up in a table, and PlayNew plays only the
 * events that played_ has not recorded since EndTick last cleared it.
 */
#include "tick_sounds.h"

#include <array>

namespace tarvolix {

namespace {

// Indexed by the event's value, so its order must follow TickEvent's.
constexpr std::array<SoundId, kTickEventCount> kSoundOfEvent = {
    SoundId::kShot,      SoundId::kBomb,     SoundId::kRocketHit,   SoundId::kFuelTankHit, SoundId::kDomeHit,
    SoundId::kMysteryHit, SoundId::kShipLost, SoundId::kFuelLow,     SoundId::kBaseReached, SoundId::kGameOver,
};

}  // namespace

SoundId SoundOf(TickEvent event) { return kSoundOfEvent[static_cast<std::size_t>(event)]; }

TickSounds::TickSounds(PlaySound play) : play_(std::move(play)) {}

void TickSounds::PlayNew(const TickEvents& events) {
  for (int i = 0; i < kTickEventCount; ++i) {
    const auto event = static_cast<TickEvent>(i);
    if (!events.Has(event) || played_.Has(event)) continue;
    played_.Add(event);
    play_(SoundOf(event));
  }
}

}  // namespace tarvolix
