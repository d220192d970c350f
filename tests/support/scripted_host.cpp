/*
 * Moves the scripted host's two clocks: a wait lets time pass in bounded slices, and the day clock
 * wraps at midnight while the monotonic one only grows.
 */
#include "tests/support/scripted_host.h"

#include <algorithm>
#include <cmath>

namespace tarvolix::testing {

void ScriptedHost::ShowInformation(std::string_view text) {
  if (keeps_messages_and_reports) messages.emplace_back(text);
  if (on_message) on_message();
}

void ScriptedHost::HandleEventsFor(double seconds) {
  // The wait is raised to shortest_wait, then capped at wait_slice; for example, 5 s with a 0.5 s
  // slice lets 0.5 s pass, and the caller must wait again.
  const double slice = std::min(std::max(seconds, shortest_wait), wait_slice);
  waited += slice;
  Advance(slice);
  if (on_wait) on_wait();
}

void ScriptedHost::SetClock(double seconds) {
  clock = std::fmod(seconds, kSecondsPerDay);
  // fmod keeps the sign, so -10 stays -10 here and becomes 86390.
  if (clock < 0) clock += kSecondsPerDay;
  // A moment before midnight so short that the day's length swallows it.
  if (clock >= kSecondsPerDay) clock = 0;
}

void ScriptedHost::Advance(double seconds) {
  monotonic += seconds;
  SetClock(clock + seconds);
}

}  // namespace tarvolix::testing
