/*
 * Checks that each tick event is paired with its own sound, and that the table of pairs holds as
 * many entries as kTickEventCount.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "sound/tick_sounds.h"

namespace tarvolix {

TEST(TickSoundsTest, EveryEventHasItsOwnSound) {
  const std::pair<TickEvent, SoundId> cases[] = {
      {TickEvent::kShotFired, SoundId::kShot},
      {TickEvent::kBombReleased, SoundId::kBomb},
      {TickEvent::kRocketDestroyed, SoundId::kRocketHit},
      {TickEvent::kFuelTankDestroyed, SoundId::kFuelTankHit},
      {TickEvent::kDomeDestroyed, SoundId::kDomeHit},
      {TickEvent::kMysteryDestroyed, SoundId::kMysteryHit},
      {TickEvent::kShipDestroyed, SoundId::kShipLost},
      {TickEvent::kFuelLow, SoundId::kFuelLow},
      {TickEvent::kBaseReached, SoundId::kBaseReached},
      {TickEvent::kGameOver, SoundId::kGameOver},
  };
  // If the table and the count differ, the test stops here before the loop, so an event left out
  // of the table cannot pass unnoticed.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kTickEventCount));
  // On a failure, the expected sound's FileName is streamed into the message to show which pair
  // went wrong.
  for (const auto& [event, sound] : cases) EXPECT_EQ(SoundOf(event), sound) << FileName(sound);
}

}  // namespace tarvolix
