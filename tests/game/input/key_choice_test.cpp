/*
 * Tests KeyChoice, which turns a key event's place (a scan code) and label (a key code) into a
 * game control. With nothing chosen, the label alone decides through the kHeldKeys defaults. A
 * chosen place wins over any label and takes its control away from that control's default key.
 * IsScanCode sets which numbers count as places.
 */
#include <gtest/gtest.h>

#include "game/input/key_choice.h"

namespace tarvolix {

TEST(KeyChoiceTest, NothingChosenLeavesEveryControlToItsDefaultKey) {
  const KeyChoice keys;
  EXPECT_TRUE(keys.AllDefault());
  for (const HeldKey& held : kHeldKeys) {
    EXPECT_EQ(ControlOfKeyEvent(keys, 52, held.key_code), held.control);
    // With kNoScanCode the event has no place, so the label alone decides, just as it does at a
    // real place when nothing is chosen.
    EXPECT_EQ(ControlOfKeyEvent(keys, kNoScanCode, held.key_code), held.control);
  }
  // An event with no label, at a place nobody chose, holds nothing.
  EXPECT_EQ(ControlOfKeyEvent(keys, 52, std::nullopt), std::nullopt);
  EXPECT_EQ(keys.ControlAt(kNoScanCode), std::nullopt);
}

TEST(KeyChoiceTest, AChosenPlaceHoldsOnlyItsControlAndTakesItFromItsDefaultKey) {
  KeyChoice keys;
  keys.Choose(Control::kFire, 29);
  keys.Choose(Control::kLeft, 53);
  EXPECT_FALSE(keys.AllDefault());
  // The place, whatever its label.
  EXPECT_EQ(ControlOfKeyEvent(keys, 29, std::nullopt), Control::kFire);
  EXPECT_EQ(ControlOfKeyEvent(keys, 29, kKeyX), Control::kFire);
  // Left's place is labelled X: it is left's, no longer bomb's.
  EXPECT_EQ(ControlOfKeyEvent(keys, 53, kKeyX), Control::kLeft);
  // Z elsewhere holds nothing; X elsewhere still bombs; the cursor key left nothing.
  EXPECT_EQ(ControlOfKeyEvent(keys, 52, kKeyZ), std::nullopt);
  EXPECT_EQ(ControlOfKeyEvent(keys, 60, kKeyX), Control::kBomb);
  EXPECT_EQ(ControlOfKeyEvent(keys, 113, kKeyLeft), std::nullopt);
  EXPECT_EQ(ControlOfKeyEvent(keys, 114, kKeyRight), Control::kRight);
  // Choosing kNoScanCode for fire undoes its choice, so the Z label holds fire again at any place.
  keys.Choose(Control::kFire, kNoScanCode);
  EXPECT_EQ(ControlOfKeyEvent(keys, 52, kKeyZ), Control::kFire);
  keys.BringBackDefaults();
  EXPECT_TRUE(keys.AllDefault());
}

// Places run from 8 through 255; 7 and 256 fall just outside each end.
TEST(KeyChoiceTest, OnlyXKeycodesArePlaces) {
  EXPECT_FALSE(IsScanCode(0));
  EXPECT_FALSE(IsScanCode(7));
  EXPECT_TRUE(IsScanCode(8));
  EXPECT_TRUE(IsScanCode(255));
  EXPECT_FALSE(IsScanCode(256));
}

}  // namespace tarvolix
