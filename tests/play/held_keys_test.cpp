#include <gtest/gtest.h>

#include "play/held_keys.h"

namespace tarvolix {

// A recording keeps the flags as bits in the order of the held-key table,
// which its file documents: left, right, up, down, fire, bomb.
TEST(HeldKeysTest, EachControlIsTheBitOfItsPlaceInTheTable) {
  const struct {
    Flag GameState::*flag;
    HeldBits bit;
  } cases[] = {
      {&GameState::LeftHeld, 1}, {&GameState::RightHeld, 2}, {&GameState::UpHeld, 4},
      {&GameState::DownHeld, 8}, {&GameState::FireHeld, 16}, {&GameState::BombHeld, 32},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.bit);
    GameState state;
    // Any value but 0 holds a flag.
    state.*entry.flag = 1;
    EXPECT_EQ(HeldBitsOf(state), entry.bit);
    GameState held;
    HoldBits(held, entry.bit);
    for (const auto& other : cases) EXPECT_EQ(held.*other.flag, other.flag == entry.flag ? kTrue : kFalse);
  }
  GameState all;
  HoldBits(all, kHeldBitsMask);
  EXPECT_EQ(HeldBitsOf(all), kHeldBitsMask);
}

}  // namespace tarvolix
