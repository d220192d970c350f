#pragma once

#include <string_view>

#include "play/tick_events.h"

namespace tarvolix {

// What the simulation needs of the window it runs in. The window supplies the
// real one; tests and benchmarks supply a scripted stand-in.
class Host {
 public:
  virtual ~Host() = default;

  // Seconds since midnight, with fractions: the clock of the day, which may
  // jump when it is set (daylight-saving time, a correction).
  virtual double SecondsSinceMidnight() = 0;

  // The seed the random source is reseeded with at each level start: the
  // start of a game and each base reached. The window answers with its clock
  // of the day; a replay answers with the seeds it recorded.
  virtual double LevelSeed() = 0;

  // Seconds from some fixed moment, on a clock that only runs forward and is
  // never set: what waits are timed with.
  virtual double MonotonicSeconds() = 0;

  // A modal information box titled "Tarvolix" with one OK button; returns when
  // it is closed. The window keeps showing the canvas as drawn so far.
  virtual void ShowInformation(std::string_view text) = 0;

  // Lets the window handle its pending events (repaint, keys, closing) for at
  // most the given time, without spinning. Used by the game-over wait.
  virtual void HandleEventsFor(double seconds) = 0;

  // Something the player should hear about has just happened in the running
  // tick. Each kind is reported at most once a tick, at the moment it happens,
  // so it reaches the window before the tick hands over to a box or a wait.
  virtual void Report(TickEvent event) = 0;
};

}  // namespace tarvolix
