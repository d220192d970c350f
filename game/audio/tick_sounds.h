#pragma once

#include "sound/game_sounds.h"
#include "play/tick_events.h"

namespace tarvolix {

// The sound of each event the game reports.
SoundId SoundOf(TickEvent event);

}  // namespace tarvolix
