#pragma once

#include "play/canvas.h"
#include "play/game.h"
#include "play/pixel_image.h"
#include "play/typeface.h"
#include "tests/support/scripted_host.h"

namespace tarvolix::testing {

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
