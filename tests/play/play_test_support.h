#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "canvas.h"
#include "game.h"
#include "host.h"
#include "pixel_image.h"
#include "typeface.h"

namespace tarvolix::testing {

// A host whose clocks only move when the game waits, and which records every message.
// A test may set the clock of the day at any moment; the monotonic clock runs on.
class ScriptedHost : public Host {
 public:
  static constexpr double kSecondsPerDay = 86400.0;

  double clock = 36000.0;  // seconds since midnight
  double monotonic = 1000.0;
  std::vector<std::string> messages;
  std::vector<TickEvent> reports;  // in the order reported
  double waited = 0;
  // The most time one HandleEventsFor lets pass, as when events end a wait early.
  double wait_slice = std::numeric_limits<double>::infinity();
  std::function<void()> on_message;  // runs while a message is up
  std::function<void()> on_wait;     // runs after each slice of a wait

  double SecondsSinceMidnight() override { return clock; }
  double MonotonicSeconds() override { return monotonic; }
  void ShowInformation(std::string_view text) override {
    messages.emplace_back(text);
    if (on_message) on_message();
  }
  void HandleEventsFor(double seconds) override {
    const double slice = std::min(seconds, wait_slice);
    waited += slice;
    monotonic += slice;
    SetClock(clock + slice);
    if (on_wait) on_wait();
  }
  void Report(TickEvent event) override { reports.push_back(event); }
  // Sets the clock of the day, wrapping at midnight either way.
  void SetClock(double seconds) {
    clock = std::fmod(std::fmod(seconds, kSecondsPerDay) + kSecondsPerDay, kSecondsPerDay);
  }
};

// The canvas font (DejaVu Sans Bold, by path), loaded once for the whole test program.
const Typeface& TestTypeface();

// A sheet whose frames are plain blocks of one colour each, placed where the
// real pictures lie: the ship on rows 9 to 19, ground targets on the lower
// half, explosions over the whole frame.
PixelImage BlockSheet();

// The colour of frame n in BlockSheet.
constexpr Colour BlockColour(int frame) { return Rgb(10 + 20 * frame, 40, 200); }

// A canvas, a host and a game over a flat, empty level, ready to tick.
struct GameFixture {
  explicit GameFixture(const PixelImage& sheet);
  Canvas canvas{TestTypeface()};
  ScriptedHost host;
  Game game;
  GameState& s;

  // Starts a game and levels the ground to the given height with no targets.
  void StartOnFlatGround(int height = 0);
  void Ticks(int count);
};

}  // namespace tarvolix::testing
