/*
 * Tests how tick events map to sounds and how SoundOutput handles its device: resting when idle,
 * waking on Play, going silent when muted or paused, and reporting a missing device once. Through
 * the window fixture it also tests the mute and pause keys. Resting changes only after the playing
 * sounds have finished, so the tests poll for it with a time limit, while a non-resting state is
 * checked at once after Play.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "player_settings.h"
#include "sdl_services.h"
#include "sound_output.h"
#include "tick_sounds.h"
#include "game_pause.h"
#include "menu_panel.h"
#include "window_fixture.h"

namespace tarvolix {

namespace {

// An upper bound only: QTest::qWaitFor returns as soon as the condition holds.
constexpr int kGenerousMs = 5000;

}  // namespace

TEST(TickSoundsTest, EveryEventHasItsOwnSound) {
  // One row per event. Comparing the row count with kTickEventCount keeps the table as long as the
  // list of events.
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
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kTickEventCount));
  for (const auto& [event, sound] : cases) EXPECT_EQ(SoundOf(event), sound) << FileName(sound);
}

// SDL's silent driver stands in for a sound device (the test's environment sets it).
class SoundOutputTest : public ::testing::Test {
 protected:
  SdlServices sdl_;
  // sdl_ is declared first, so it is built before sound_ and outlives it.
  SoundOutput sound_{sdl_, false};

  // True as soon as the device rests, false if it is still playing after kGenerousMs.
  bool RestsAgain() { return QTest::qWaitFor([&] { return sound_.Resting(); }, kGenerousMs); }
};

TEST_F(SoundOutputTest, DeviceWakesForASoundAndRestsOnceItIsOver) {
  sound_.Start();
  ASSERT_TRUE(sound_.Available());
  EXPECT_TRUE(RestsAgain()) << "once started, with nothing to play";
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain());
  sound_.Play(SoundId::kBomb);
  // Two sounds of different lengths: the device may rest only after the longer one ends.
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain()) << "also after two sounds of different lengths";
}

TEST_F(SoundOutputTest, MuteSilencesAtOnce) {
  sound_.Start();
  sound_.Play(SoundId::kShipLost);
  sound_.SetMuted(true);
  EXPECT_TRUE(sound_.Muted());
  // Muting lets what is playing fade, so resting is awaited rather than checked at once.
  EXPECT_TRUE(RestsAgain()) << "what played fades out";
  sound_.Play(SoundId::kShot);
  EXPECT_TRUE(sound_.Resting()) << "nothing plays while muted";

  sound_.SetMuted(false);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
}

TEST_F(SoundOutputTest, NothingPlaysWhilePaused) {
  sound_.Start();
  sound_.Play(SoundId::kGameOver);
  sound_.SetPaused(true);
  EXPECT_TRUE(RestsAgain());
  sound_.Play(SoundId::kShot);
  EXPECT_TRUE(sound_.Resting());
  sound_.SetPaused(false);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
}

TEST_F(SoundOutputTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  // Saves SDL_AUDIODRIVER so it can be restored or unset after the test.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  sound_.Start();
  // A second Start must add no second message: the captured text is checked for exactly one line.
  sound_.Start();
  sound_.Play(SoundId::kShot);
  sound_.SetMuted(true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The environment is put back before any check, so it is restored whatever the checks find.
  if (driver.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }
  EXPECT_FALSE(sound_.Available());
  EXPECT_TRUE(sound_.Resting());
  EXPECT_EQ(said, "tarvolix: playing without sound: Audio target 'no-such-driver' not available\n");
  // SetMuted is recorded even without a device.
  EXPECT_TRUE(sound_.Muted()) << "the choice still counts";
}

TEST_F(WindowTest, MuteKeyTogglesTheSoundAndTouchesNoGameKey) {
  OpenWindow();
  const GameState before = window_->State();
  window_->WindowKey_Press(WindowKey::kMute);
  EXPECT_TRUE(window_->sound().Muted());
  EXPECT_TRUE(settings_.Muted());
  window_->Command1_Click(MenuPanel::kPlayButton);
  window_->WindowKey_Press(WindowKey::kMute);
  EXPECT_FALSE(settings_.Muted()) << "at any time, in play too";
  const GameState& after = window_->State();
  // Uses pointers to members to compare each held-key flag before and after the mute key presses.
  for (auto flag : {&GameState::LeftHeld, &GameState::RightHeld, &GameState::UpHeld, &GameState::DownHeld,
                    &GameState::FireHeld, &GameState::BombHeld}) {
    EXPECT_EQ(after.*flag, before.*flag);
  }
}

TEST_F(WindowTest, PausedGameIsSilent) {
  OpenWindow();
  window_->sound().Start();
  ASSERT_TRUE(window_->sound().Available());
  window_->Command1_Click(MenuPanel::kPlayButton);
  window_->WindowKey_Press(WindowKey::kPause);
  ASSERT_TRUE(window_->Pause().Paused());
  window_->sound().Play(SoundId::kShot);
  // Pausing lets the current sound end, so resting is awaited. A Play made while paused must leave
  // the device resting at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->sound().Resting(); }, kGenerousMs));
  window_->sound().Play(SoundId::kShot);
  EXPECT_TRUE(window_->sound().Resting());
  window_->WindowKey_Press(WindowKey::kPause);
  window_->sound().Play(SoundId::kShot);
  EXPECT_FALSE(window_->sound().Resting()) << "sound again once the game goes on";
}

}  // namespace tarvolix
