/*
 * Runs two games side by side from the same clock and the same random key presses. One draws its
 * background in one pass and the other step by step, and their canvases must match byte for byte
 * after every tick and at each level-end message. TwinGames owns both games with their canvases
 * and scripted hosts. Every 500 ticks both jump to just before the base, so the level end is
 * covered, and an ended game is revived so the run goes on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "play/sprite.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::ScriptedHost;
using testing::TestTypeface;

bool SamePixels(const Canvas& a, const Canvas& b) {
  // Compares kBytesPerLine bytes per row, so any bytes past the visible pixels must match too.
  return std::memcmp(a.Bits(), b.Bits(), Canvas::kBytesPerLine * Canvas::ScaleHeight) == 0;
}

// The same game twice from the same clock and keys: one drawing its sky and
// ground in one pass, the other step by step in the plain drawing order.
struct TwinGames {
  PixelImage sheet = LoadSpriteSheet();
  Canvas fast_canvas{TestTypeface()};
  Canvas plain_canvas{TestTypeface()};
  ScriptedHost fast_host;
  ScriptedHost plain_host;
  Game fast{fast_canvas, sheet, fast_host, Game::BackgroundDrawing::kOnePass};
  Game plain{plain_canvas, sheet, plain_host, Game::BackgroundDrawing::kStepByStep};
  std::vector<std::vector<std::uint32_t>> fast_at_message;
  std::vector<std::vector<std::uint32_t>> plain_at_message;

  explicit TwinGames(double clock) {
    fast_host.clock = plain_host.clock = clock;
    fast_host.on_message = [this] { fast_at_message.push_back(Snapshot(fast_canvas)); };
    plain_host.on_message = [this] { plain_at_message.push_back(Snapshot(plain_canvas)); };
  }

  static std::vector<std::uint32_t> Snapshot(const Canvas& c) {
    return {c.Bits(), c.Bits() + Canvas::ScaleWidth * Canvas::ScaleHeight};
  }
};

TEST(OnePassDrawingTest, DrawsExactlyWhatTheStepByStepOrderDraws) {
  constexpr int kSeeds = 6;
  constexpr int kTicksPerSeed = 1500;
  for (int seed = 0; seed < kSeeds; ++seed) {
    // Each seed starts the clock 7919.25 s further on, giving different maps.
    auto twins = std::make_unique<TwinGames>(1000.0 + 7919.25 * seed);
    std::mt19937 keys(seed);
    twins->fast.Initialize();
    twins->plain.Initialize();
    for (int tick = 0; tick < kTicksPerSeed; ++tick) {
      GameState* states[] = {&twins->fast.State(), &twins->plain.State()};
      // Braced initialisation evaluates the six draws left to right, so both games get the same
      // keys. Left and right are pressed with a chance of 1 in 3, up and down 1 in 4, and fire and
      // bomb 1 in 2.
      const bool press[6] = {keys() % 3 == 0, keys() % 3 == 0, keys() % 4 == 0,
                             keys() % 4 == 0, keys() % 2 == 0, keys() % 2 == 0};
      // Holds at ticks 499, 999 and 1499.
      const bool jump_to_base = tick % 500 == 499;
      for (GameState* s : states) {
        Flag* flags[] = {&s->LeftHeld, &s->RightHeld, &s->UpHeld, &s->DownHeld, &s->FireHeld, &s->BombHeld};
        for (int k = 0; k < 6; ++k) *flags[k] = ToFlag(press[k]);
        if (jump_to_base) s->ScrollPos = 9356;
        if (s->GameEnded != 0) s->Lives = 3, s->GameEnded = kFalse;
      }
      twins->fast.MainProg();
      twins->plain.MainProg();
      // Both clocks advance 0.02 s per tick, so anything the games read from the clock stays the
      // same in both.
      twins->fast_host.clock += 0.02;
      twins->plain_host.clock += 0.02;
      ASSERT_TRUE(SamePixels(twins->fast_canvas, twins->plain_canvas)) << "seed " << seed << ", tick " << tick;
    }
    ASSERT_FALSE(twins->plain_at_message.empty());
    EXPECT_EQ(twins->fast_at_message, twins->plain_at_message) << "the field shown under the level-end message";
  }
}

}  // namespace
}  // namespace tarvolix
