#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "play/host.h"
#include "play/tick_events.h"

namespace tarvolix::testing {

// The host of a game without a window, for the tests, the soak and the
// benchmarks: clocks that only move when told to and by the waits the game
// asks for, the level seeds answered with the clock of the day as the window
// answers them, and every message and report kept. A test may set the clock
// of the day at any moment; the monotonic clock runs on.
class ScriptedHost : public Host {
 public:
  static constexpr double kSecondsPerDay = 86400.0;

  double clock = 36000.0;  // seconds since midnight
  double monotonic = 1000.0;
  std::vector<std::string> messages;
  std::vector<TickEvent> reports;  // in the order reported
  // Off for a long run, whose ticks must allocate nothing: the messages and
  // the reports are then not kept.
  bool keeps_messages_and_reports = true;
  double waited = 0;
  // The most time one HandleEventsFor lets pass, as when events end a wait early.
  double wait_slice = std::numeric_limits<double>::infinity();
  // The least time one HandleEventsFor lets pass: a wait's last sliver, added
  // to a clock of many seconds, could otherwise round away.
  double shortest_wait = 0;
  std::function<void()> on_message;  // runs while a message is up
  std::function<void()> on_wait;     // runs after each slice of a wait

  double SecondsSinceMidnight() override { return clock; }
  double LevelSeed() override { return clock; }
  double MonotonicSeconds() override { return monotonic; }
  void ShowInformation(std::string_view text) override;
  // Lets the time pass on both clocks, a slice at most.
  void HandleEventsFor(double seconds) override;
  void Report(TickEvent event) override {
    if (keeps_messages_and_reports) reports.push_back(event);
  }

  // Sets the clock of the day, wrapping at midnight either way.
  void SetClock(double seconds);
  // Moves both clocks on, as a frame of play does.
  void Advance(double seconds);
};

}  // namespace tarvolix::testing
