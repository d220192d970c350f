/*
 * Maps each reported game event to its sound through a table indexed by the event's numeric value.
 */
#include "sound/tick_sounds.h"

#include <array>

namespace tarvolix {

namespace {

// The order here must follow TickEvent's values, since an event's number is its position in this
// table.
constexpr std::array<SoundId, kTickEventCount> kSoundOfEvent = {
    SoundId::kShot,       SoundId::kBomb,     SoundId::kRocketHit, SoundId::kFuelTankHit, SoundId::kDomeHit,
    SoundId::kMysteryHit, SoundId::kShipLost, SoundId::kFuelLow,   SoundId::kBaseReached, SoundId::kGameOver,
};

}  // namespace

SoundId SoundOf(TickEvent event) { return kSoundOfEvent[static_cast<std::size_t>(event)]; }

}  // namespace tarvolix
