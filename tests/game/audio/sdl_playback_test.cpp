#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/audio/sdl_playback.h"
#include "game/sdl/sdl_services.h"
#include "sound/mixer.h"

namespace tarvolix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Deadlines for a failure, never measures: about ten times what the wait
// takes on a busy machine with a sanitized build.
constexpr milliseconds kGenerous{30000};

template <typename Condition>
bool Within(milliseconds limit, Condition condition) {
  const Clock::time_point end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

}  // namespace

// SDL's silent driver stands in for a device (the test's environment sets it).
class SdlPlaybackTest : public ::testing::Test {
 protected:
  SdlServices sdl_;
  static constexpr SdlServices::AudioDrivers kChosen = SdlServices::AudioDrivers::kChosen;
  const SoundBank bank_{std::vector<float>(4800, 0.25F)};
  Mixer mixer_{bank_};
};

TEST_F(SdlPlaybackTest, OpensAtOnceAndClosesAfterSilenceAndOpensAgainForASound) {
  SdlPlayback playback(sdl_, kChosen, mixer_);
  ASSERT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kPlaying; }));
  EXPECT_FALSE(playback.Resting()) << "open until some seconds of silence have passed";
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.Resting(); }));

  const Clock::time_point asked = Clock::now();
  mixer_.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.RequestsTaken() == 1; })) << "opened again and rendered";
  EXPECT_FALSE(playback.Resting());
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.Resting(); }));
  // A lower bound only, which no busy machine can break: the silence that
  // closes the device starts after the sound asked for here.
  EXPECT_GE(Clock::now() - asked, milliseconds(2000)) << "closed only after the silence";
}

// Starting a driver may wait on its sound server: the playback's own thread does it.
TEST_F(SdlPlaybackTest, StartsSdlsAudioOnItsThreadAndStopsItWhenFinished) {
  EXPECT_FALSE(sdl_.AudioStarted());
  SdlPlayback playback(sdl_, kChosen, mixer_);
  ASSERT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kPlaying; }));
  EXPECT_TRUE(sdl_.AudioStarted());
  playback.Finish();
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kEnded; }));
  EXPECT_FALSE(sdl_.AudioStarted()) << "stopped with the last playback";
  EXPECT_TRUE(playback.Resting());
}

TEST_F(SdlPlaybackTest, ADeviceThatCannotOpenIsReportedAndTriedAgainOnlyAfterAFewSeconds) {
  // The silent driver opens one device at a time: a second one is refused.
  SdlPlayback first(sdl_, kChosen, mixer_);
  ASSERT_TRUE(Within(kGenerous, [&] { return first.CurrentState() == Playback::State::kPlaying; }));
  Mixer other_mixer(bank_);
  SdlPlayback second(sdl_, kChosen, other_mixer);
  ASSERT_TRUE(Within(kGenerous, [&] { return second.CurrentState() == Playback::State::kLost; }));
  EXPECT_FALSE(second.Reason().empty());

  // The first one closes after its silence; a sound soon after the failure is not tried yet.
  ASSERT_TRUE(Within(kGenerous, [&] { return first.Resting(); }));
  other_mixer.Play(0);
  second.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return second.CurrentState() == Playback::State::kPlaying; }))
      << "tried again on a sound, a few seconds after the failure";
}

}  // namespace tarvolix
