#pragma once

#include <memory>

#include "canvas.h"
#include "game.h"
#include "host.h"
#include "pixel_image.h"
#include "typeface.h"

namespace tarvolix {
class ReplayRecorder;
}

namespace tarvolix::bench {

// A host with clocks that only move when told to; messages are answered at once.
class BenchHost : public Host {
 public:
  double clock = 40000.0;
  double monotonic = 0;
  double SecondsSinceMidnight() override { return clock; }
  double MonotonicSeconds() override { return monotonic; }
  void ShowInformation(std::string_view) override {}
  void Report(TickEvent) override {}
  void HandleEventsFor(double seconds) override {
    clock += seconds;
    monotonic += seconds;
  }
};

// A game in steady, busy play: a late level with targets on screen, and the
// shot, the bomb and an explosion always under way. The ship never dies.
class BusyPlay {
 public:
  // With a recorder the game is recorded from its start, as the window records
  // every game, and room is made between ticks as the window makes it.
  explicit BusyPlay(ReplayRecorder* recorder = nullptr);
  void Tick();
  Canvas& canvas() { return canvas_; }
  GameState& state() { return game_->State(); }
  // Pixels the terrain of the current frame covers on the canvas.
  int TerrainPixels() const;

 private:
  std::unique_ptr<Typeface> typeface_;
  Canvas canvas_;
  PixelImage sheet_;
  BenchHost host_;
  std::unique_ptr<Game> game_;
  ReplayRecorder* recorder_;
  int ticks_ = 0;
};

}  // namespace tarvolix::bench
