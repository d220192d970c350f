/*
 * Reads the host's clocks from the window's clock and hands each reported event to the OnReport
 * handler.
 */
#include "game/base/clocked_host.h"

#include "game/base/window_clock.h"

namespace tarvolix {

double ClockedHost::SecondsSinceMidnight() { return clock_.SecondsSinceMidnight(); }

double ClockedHost::LevelSeed() { return clock_.SecondsSinceMidnight(); }

double ClockedHost::MonotonicSeconds() { return clock_.MonotonicSeconds(); }

void ClockedHost::Report(TickEvent event) {
  // With no handler set the event is dropped.
  if (on_report_) on_report_(event);
}

}  // namespace tarvolix
