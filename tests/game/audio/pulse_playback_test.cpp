#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <thread>

#include "audio/pulse_playback.h"
#include "mixer.h"
#include "sound_server.h"

namespace tarvolix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

}  // namespace

class PulsePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()) << "no pulseaudio"; }

  bool PlaysWithin(Playback& playback, milliseconds limit) {
    return Within(limit, [&] { return playback.CurrentState() == Playback::State::kPlaying; });
  }

  SoundServer server_;
  const SoundBank bank_{std::vector<float>(4800, 0.25F)};
  Mixer mixer_{bank_};
};

TEST_F(PulsePlaybackTest, RestsCorkedAndWakesForASound) {
  PulsePlayback playback(mixer_);
  ASSERT_TRUE(PlaysWithin(playback, milliseconds(5000)));
  EXPECT_TRUE(Within(milliseconds(5000), [&] { return playback.Resting(); })) << "corked once it has run";
  mixer_.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(milliseconds(100), [&] { return mixer_.RequestsTaken() == 1; })) << "at once";
  EXPECT_FALSE(playback.Resting());
  EXPECT_TRUE(Within(milliseconds(1000), [&] { return mixer_.Idle() && playback.Resting(); }))
      << "corked again once the sound has been heard";
}

TEST_F(PulsePlaybackTest, AServerKilledAndStartedAgainIsFoundAgain) {
  PulsePlayback playback(mixer_);
  ASSERT_TRUE(PlaysWithin(playback, milliseconds(5000)));
  server_.Kill();
  ASSERT_TRUE(Within(milliseconds(5000), [&] { return playback.CurrentState() == Playback::State::kLost; }));
  EXPECT_FALSE(playback.Reason().empty());
  ASSERT_TRUE(server_.Start());
  EXPECT_TRUE(PlaysWithin(playback, milliseconds(8000))) << "looked for again every few seconds";
  mixer_.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(milliseconds(2000), [&] { return mixer_.RequestsTaken() == 1; }));
}

TEST_F(PulsePlaybackTest, NoServerAtTheStartAsksForAnotherWay) {
  server_.Kill();
  PulsePlayback playback(mixer_);
  EXPECT_TRUE(Within(milliseconds(5000), [&] { return playback.CurrentState() == Playback::State::kNoServer; }));
}

// Stopped in the middle of a sound: ending the playback does not wait for it.
TEST_F(PulsePlaybackTest, EndingWithTheServerStoppedDoesNotWaitForIt) {
  auto playback = std::make_unique<PulsePlayback>(mixer_);
  ASSERT_TRUE(PlaysWithin(*playback, milliseconds(5000)));
  server_.Signal(SIGSTOP);
  mixer_.Play(0);
  playback->Wake();
  std::this_thread::sleep_for(milliseconds(300));
  const Clock::time_point ending = Clock::now();
  playback.reset();
  const Clock::duration took = Clock::now() - ending;
  server_.Signal(SIGCONT);
  EXPECT_LT(took, milliseconds(500));
}

}  // namespace tarvolix
