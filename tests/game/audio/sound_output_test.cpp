#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QTest>
#include <QTimer>

#include "audio/sound_output.h"
#include "sdl/sdl_services.h"

namespace tarvolix {

namespace {

constexpr int kGenerousMs = 5000;

}  // namespace

// SDL's silent driver stands in for a sound device (the test's environment sets it).
class SoundOutputTest : public ::testing::Test {
 protected:
  SdlServices sdl_;
  SoundOutput sound_{sdl_, false};

  bool RestsAgain() { return QTest::qWaitFor([&] { return sound_.Resting(); }, kGenerousMs); }
  // The device opens on the playback's own thread.
  void StartAndWaitForTheDevice() {
    sound_.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound_.Available(); }, kGenerousMs));
  }
};

TEST_F(SoundOutputTest, DeviceWakesForASoundAndRestsOnceItIsOver) {
  StartAndWaitForTheDevice();
  EXPECT_TRUE(RestsAgain()) << "once started, with nothing to play";
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain());
  sound_.Play(SoundId::kBomb);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain()) << "also after two sounds of different lengths";
}

TEST_F(SoundOutputTest, MuteSilencesAtOnce) {
  StartAndWaitForTheDevice();
  sound_.Play(SoundId::kShipLost);
  sound_.SetMuted(true);
  EXPECT_TRUE(sound_.Muted());
  EXPECT_TRUE(RestsAgain()) << "what played fades out";
  sound_.Play(SoundId::kShot);
  EXPECT_TRUE(sound_.Resting()) << "nothing plays while muted";

  sound_.SetMuted(false);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
}

TEST_F(SoundOutputTest, NothingPlaysWhilePaused) {
  StartAndWaitForTheDevice();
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
  const std::string driver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  sound_.Start();
  sound_.Start();
  // The device is tried on the playback's thread; one line says it failed.
  QTest::qWait(500);
  sound_.Play(SoundId::kShot);
  sound_.SetMuted(true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (driver.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }
  EXPECT_FALSE(sound_.Available());
  EXPECT_TRUE(sound_.Resting());
  EXPECT_EQ(said, "tarvolix: playing without sound: Audio target 'no-such-driver' not available\n");
  EXPECT_TRUE(sound_.Muted()) << "the choice still counts";
}

}  // namespace tarvolix
