#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/audio/stream_feed.h"
#include "sound/mixer.h"

namespace tarvolix {

namespace {

using std::chrono::milliseconds;

// Time as the test says; it moves only when told.
class TestClock final : public MonotonicClock {
 public:
  time_point Now() const noexcept override { return now_; }
  void Advance(std::chrono::nanoseconds by) { now_ += by; }

 private:
  time_point now_{std::chrono::hours(1)};
};

constexpr std::size_t kSoundFrames = 3000;
constexpr float kLevel = 0.25F;
constexpr std::size_t kLead = 600;
// What the server asks for at a time while the stream runs.
constexpr std::size_t kRequestFrames = 1024;

std::int16_t Scaled(float level) { return static_cast<std::int16_t>(std::lrint(level * 32767)); }

// The order of the server's events, driven by the test: the stream runs, gets
// its silence, and rests, as it does soon after the start.
class PulseStreamFeedTest : public ::testing::Test {
 protected:
  PulseStreamFeedTest() {
    feed_.Started();
    feed_.SetLead(kLead);
    while (!feed_.Rest()) Request(kRequestFrames);
  }

  // The server asks for frames: what the stream is given.
  std::vector<std::int16_t> Request(std::size_t frames) {
    feed_.Requested();
    return Given(frames);
  }
  std::vector<std::int16_t> Given(std::size_t frames) {
    std::vector<std::int16_t> out(frames, -1);
    if (frames != 0) feed_.Fill(out);
    return out;
  }
  static void Append(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& frames) {
    to.insert(to.end(), frames.begin(), frames.end());
  }
  static std::size_t Sounding(const std::vector<std::int16_t>& frames) {
    return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), Scaled(kLevel)));
  }

  TestClock clock_;
  const SoundBank bank_{std::vector<float>(kSoundFrames, kLevel)};
  Mixer mixer_{bank_, clock_};
  StreamFeed feed_{mixer_};
};

// The server may have asked for nothing yet when a sound wakes the stream
// (the rest's last write took all it had asked for): the lead silence then
// goes with its next requests, and the sound after it.
class LeadSilence : public PulseStreamFeedTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LeadSilence, GoesBeforeTheWakingSoundHoweverLittleTheServerTakesAtOnce) {
  const std::size_t writable_at_wake = GetParam();
  mixer_.Play(0);
  ASSERT_TRUE(feed_.WakeWanted());
  ASSERT_TRUE(feed_.Wake());
  std::vector<std::int16_t> heard = Given(writable_at_wake);
  while (heard.size() < kLead + kSoundFrames + kRequestFrames) Append(heard, Request(kRequestFrames));

  const auto sound_start = std::find(heard.begin(), heard.end(), Scaled(kLevel));
  ASSERT_NE(sound_start, heard.end()) << "the sound is never written";
  EXPECT_EQ(sound_start - heard.begin(), static_cast<std::ptrdiff_t>(kLead)) << "frames of silence before the sound";
  EXPECT_TRUE(std::all_of(heard.begin(), sound_start, [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(Sounding(heard), kSoundFrames) << "the whole sound, once";
}

INSTANTIATE_TEST_SUITE_P(PulseStream, LeadSilence,
                         ::testing::Values(0, 1, kLead - 1, kLead, kLead + 1, 4 * kRequestFrames));

struct Waiting {
  milliseconds age;  // of the request when the server answers
  bool heard;
};

void PrintTo(const Waiting& waiting, std::ostream* out) {
  *out << waiting.age.count() << " ms, " << (waiting.heard ? "heard" : "dropped");
}

// A sound waits while the stream rests until the server answers: answered
// after more than two of the game's frames (a server held up), it is too
// old to go with the picture and is not played.
class WakeAnswered : public PulseStreamFeedTest, public ::testing::WithParamInterface<Waiting> {};

TEST_P(WakeAnswered, PlaysOnlyASoundAskedForWithinTwoFrames) {
  const Waiting waiting = GetParam();
  mixer_.Play(0);
  ASSERT_TRUE(feed_.WakeWanted());
  clock_.Advance(waiting.age);
  EXPECT_EQ(feed_.Wake(), waiting.heard) << "the stream runs again";
  EXPECT_EQ(mixer_.RequestsTooOld(), waiting.heard ? 0U : 1U);
  EXPECT_EQ(feed_.Resting(), !waiting.heard);
  EXPECT_FALSE(feed_.WakeWanted()) << "nothing left waiting";
  if (!waiting.heard) return;
  std::vector<std::int16_t> heard;
  while (heard.size() < kLead + kSoundFrames) Append(heard, Request(kRequestFrames));
  EXPECT_EQ(Sounding(heard), kSoundFrames);
}

INSTANTIATE_TEST_SUITE_P(PulseStream, WakeAnswered,
                         ::testing::Values(Waiting{milliseconds(0), true}, Waiting{milliseconds(20), true},
                                           Waiting{StreamFeed::kFreshFor, true},
                                           Waiting{StreamFeed::kFreshFor + milliseconds(1), false},
                                           Waiting{milliseconds(10000), false}),
                         [](const ::testing::TestParamInfo<Waiting>& info) {
                           return std::to_string(info.param.age.count()) + "ms";
                         });

TEST_F(PulseStreamFeedTest, ASoundAskedForWhileTheRunningStreamWaitsOnTheServerIsDroppedOnceTooOld) {
  mixer_.Play(0);
  ASSERT_TRUE(feed_.Wake());
  Request(kRequestFrames);
  // The server is held up for a while; meanwhile another sound is asked for.
  clock_.Advance(milliseconds(100));
  mixer_.Play(0);
  clock_.Advance(milliseconds(10000));
  const std::vector<std::int16_t> after = Request(kRequestFrames);
  EXPECT_EQ(mixer_.RequestsTooOld(), 1U);
  EXPECT_TRUE(std::all_of(after.begin() + Mixer::kFadeFrames, after.end(), [](std::int16_t s) { return s == 0; }))
      << "what played before the wait fades out, and the sound asked for is not started";

  mixer_.Play(0);
  clock_.Advance(milliseconds(20));
  EXPECT_EQ(Sounding(Request(kRequestFrames)), kRequestFrames) << "a sound asked for a frame ago is played";
}

TEST_F(PulseStreamFeedTest, RestsAfterAQuarterSecondOfSilenceWrittenAndNotBefore) {
  mixer_.Play(0);
  ASSERT_TRUE(feed_.Wake());
  std::size_t silent_after_sound = 0;
  for (std::size_t written = 0; written < kLead + kSoundFrames + 48000; ++written) {
    feed_.Requested();
    const std::vector<std::int16_t> frame = Given(1);
    silent_after_sound = (frame[0] == 0 && written >= kLead) ? silent_after_sound + 1 : 0;
    if (feed_.Rest()) break;
  }
  EXPECT_TRUE(feed_.Resting());
  // To the frame: the sound's last frame may count as the first of the silence.
  EXPECT_NEAR(static_cast<double>(silent_after_sound), 48000 / 4, 1) << "frames of silence after the sound";
}

}  // namespace

}  // namespace tarvolix
