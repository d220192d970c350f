#include <gtest/gtest.h>

#include "game/input/held_controls.h"
#include "play/held_keys.h"

namespace tarvolix {

namespace {

ControlSet Holding(Control control) {
  ControlSet set{};
  set[IndexOf(control)] = true;
  return set;
}

}  // namespace

class HeldControlsTest : public ::testing::Test {
 protected:
  GameState state_;
  HeldControls held_{state_};
};

// A level start clears the flags. The pads are read every tick and hold again
// from the next reading; a key counts again from its next press or repeat.
TEST_F(HeldControlsTest, AfterALevelStartPadsHoldAgainAtTheNextReadingKeysAtTheNextPress) {
  held_.KeyDown(kKeyZ);
  held_.PadsHold(Holding(Control::kDown));
  LevelReset(state_);
  ASSERT_EQ(state_.DownHeld, kFalse);
  held_.PadsHold(Holding(Control::kDown));
  EXPECT_EQ(state_.DownHeld, kTrue);
  EXPECT_EQ(state_.FireHeld, kFalse);
  held_.KeyDown(kKeyZ);
  EXPECT_EQ(state_.FireHeld, kTrue);
}

// Either device letting go leaves the flag to what the other still holds.
TEST_F(HeldControlsTest, OneDeviceLettingGoNeverReleasesTheOther) {
  held_.KeyDown(kKeyLeft);
  held_.PadsHold(Holding(Control::kLeft));
  held_.PadsHold({});
  EXPECT_EQ(state_.LeftHeld, kTrue);
  held_.PadsHold(Holding(Control::kLeft));
  held_.KeyUp(kKeyLeft);
  EXPECT_EQ(state_.LeftHeld, kTrue);
  held_.PadsHold({});
  EXPECT_EQ(state_.LeftHeld, kFalse);
}

// Losing the focus lets go of the keys only.
TEST_F(HeldControlsTest, ReleasingKeysKeepsThePads) {
  held_.KeyDown(kKeyX);
  held_.PadsHold(Holding(Control::kUp));
  held_.ReleaseKeys();
  EXPECT_EQ(state_.BombHeld, kFalse);
  EXPECT_EQ(state_.UpHeld, kTrue);
}

}  // namespace tarvolix
