#pragma once

#include <functional>

#include "game_sounds.h"
#include "tick_events.h"

namespace tarvolix {

// The sound of each event a frame tick reports.
SoundId SoundOf(TickEvent event);

// Turns the events of the running tick into sounds, each once: the window
// plays them when the tick hands over to it (the level-end message, the
// game-over wait) and again after the tick, which then plays only the rest.
class TickSounds {
 public:
  using PlaySound = std::function<void(SoundId)>;

  explicit TickSounds(PlaySound play);

  // Plays the events not played yet in this tick.
  void PlayNew(const TickEvents& events);
  // The tick is over: the next one starts with nothing played.
  void EndTick() { played_.Clear(); }

 private:
  PlaySound play_;
  TickEvents played_;
};

}  // namespace tarvolix
