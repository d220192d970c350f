#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "game/audio/pulse_playback.h"
#include "sound/mixer.h"
#include "tests/game/audio/sound_server.h"

namespace tarvolix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
// Deadlines for a failure, never measures: about ten times what the wait
// takes on a busy machine with a sanitized build.
constexpr milliseconds kGenerous{30000};

// The monotonic clock, put forward by the test when it says: the time a
// stalled server stood still passes without waiting for it.
class ForwardClock final : public MonotonicClock {
 public:
  time_point Now() const noexcept override { return std::chrono::steady_clock::now() + ahead(); }
  void PutForward(std::chrono::nanoseconds by) { ahead_ns_.fetch_add(by.count(), std::memory_order_acq_rel); }

 private:
  std::chrono::nanoseconds ahead() const { return std::chrono::nanoseconds(ahead_ns_.load(std::memory_order_acquire)); }

  std::atomic<std::int64_t> ahead_ns_{0};
};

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
  ASSERT_TRUE(PlaysWithin(playback, kGenerous));
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.Resting(); })) << "corked once it has run";
  mixer_.Play(0);
  playback.Wake();
  // How soon is the bench's measure (sound_bench: rest_latency_ms).
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.RequestsTaken() == 1; })) << "the sound taken after the wake";
  EXPECT_FALSE(playback.Resting());
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.Idle() && playback.Resting(); }))
      << "corked again once the sound has been heard";
}

TEST_F(PulsePlaybackTest, AServerKilledAndStartedAgainIsFoundAgain) {
  PulsePlayback playback(mixer_);
  ASSERT_TRUE(PlaysWithin(playback, kGenerous));
  server_.Kill();
  ASSERT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kLost; }));
  EXPECT_FALSE(playback.Reason().empty());
  ASSERT_TRUE(server_.Start());
  EXPECT_TRUE(PlaysWithin(playback, kGenerous)) << "looked for again every few seconds";
  mixer_.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.RequestsTaken() == 1; }));
}

TEST_F(PulsePlaybackTest, NoServerAtTheStartAsksForAnotherWay) {
  server_.Kill();
  PulsePlayback playback(mixer_);
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kNoServer; }));
}

// Stopped in the middle of a sound: ending the playback does not wait for it.
// The playback ends on a thread of its own while the server stays stopped;
// one that waited for the server would not end before it runs again.
TEST_F(PulsePlaybackTest, EndingWithTheServerStoppedDoesNotWaitForIt) {
  auto playback = std::make_unique<PulsePlayback>(mixer_);
  ASSERT_TRUE(PlaysWithin(*playback, kGenerous));
  server_.Signal(SIGSTOP);
  mixer_.Play(0);
  playback->Wake();
  // A while with the server stopped and the sound waiting: a moment to set
  // the scene, not a measure (the check below waits for its condition).
  std::this_thread::sleep_for(milliseconds(300));
  std::atomic<bool> ended{false};
  std::thread ending([&] {
    playback.reset();
    ended.store(true);
  });
  const bool ended_while_stopped = Within(kGenerous, [&] { return ended.load(); });
  server_.Signal(SIGCONT);
  ending.join();
  EXPECT_TRUE(ended_while_stopped) << "the playback ended while the server was still stopped";
}

// A sound asked for while the stream rests and the server is stopped would
// be heard whenever the server runs again, seconds late: it is dropped.
TEST_F(PulsePlaybackTest, ASoundAskedForWhileTheServerIsStoppedIsNotPlayedWhenItRunsAgain) {
  ForwardClock clock;
  Mixer mixer(bank_, clock);
  PulsePlayback playback(mixer);
  ASSERT_TRUE(PlaysWithin(playback, kGenerous));
  ASSERT_TRUE(Within(kGenerous, [&] { return playback.Resting(); })) << "corked once it has run";
  server_.Signal(SIGSTOP);
  mixer.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return !playback.Resting(); })) << "the stream wakes";
  // The server stood still for ten seconds.
  clock.PutForward(std::chrono::seconds(10));
  server_.Signal(SIGCONT);
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer.Idle() && playback.Resting(); }))
      << "at rest again once the server runs";
  EXPECT_EQ(mixer.RequestsTooOld(), 1U) << "the sound was dropped, not written";

  mixer.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer.RequestsTaken() == 2; }));
  EXPECT_EQ(mixer.RequestsTooOld(), 1U) << "the next sound plays";
}

}  // namespace tarvolix
