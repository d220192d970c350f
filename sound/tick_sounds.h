#pragma once

#include "play/tick_events.h"
#include "sound/game_sounds.h"

namespace tarvolix {

// The sound of each event the game reports.
SoundId SoundOf(TickEvent event);

}  // namespace tarvolix
