#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "game.h"
#include "host.h"
#include "pixel_image.h"
#include "typeface.h"

namespace tarvolix::testing {

// A host whose clock only moves when the game waits, and which records every message.
class ScriptedHost : public Host {
 public:
  double clock = 36000.0;
  std::vector<std::string> messages;
  double waited = 0;
  std::function<void()> on_message;  // runs while a message is up
  std::function<void()> on_wait;     // runs as the game starts to wait

  double SecondsSinceMidnight() override { return clock; }
  void ShowInformation(std::string_view text) override {
    messages.emplace_back(text);
    if (on_message) on_message();
  }
  void HandleEventsFor(double seconds) override {
    if (on_wait) on_wait();
    waited += seconds;
    clock += seconds;
    if (clock >= 86400.0) clock -= 86400.0;
  }
};

// The system font, loaded once for the whole test program.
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
