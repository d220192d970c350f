/*
 * Tests the mixer and the single-producer single-consumer queue it is tested beside. A Mixer is
 * built over a SoundBank of float sample vectors; Play queues a request for a sound, and each
 * Render takes the waiting requests and mixes the playing voices into 16-bit frames. The tests
 * check that a sound comes out at its own level scaled to 32767, and that a new sound beyond
 * kVoices takes the voice started first. They also check that taken and stopped voices fade over
 * kFadeFrames, that stale or excess requests are dropped, and that the limiter holds sums at
 * kCeiling. Idle stays false while a request waits or a voice still has frames to render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "sound/mixer.h"

namespace tarvolix {
namespace {

// Rounds to nearest, as the expected frames are compared exactly: 0.25 gives 8191.75, so 8192.
std::int16_t Scaled(double level) { return static_cast<std::int16_t>(std::lrint(level * 32767)); }

// A sound that holds one level throughout, so any frame rendered while it plays shows which sounds
// are summed.
std::vector<float> Constant(float level, std::size_t length) { return std::vector<float>(length, level); }

std::vector<std::int16_t> Rendered(Mixer& mixer, std::size_t frames) {
  // Filled with -1 so that a frame Render leaves unwritten cannot pass for silence.
  std::vector<std::int16_t> out(frames, -1);
  mixer.Render(out);
  return out;
}

// Also true for an empty range.
bool AllSilent(const std::vector<std::int16_t>& frames) {
  return std::all_of(frames.begin(), frames.end(), [](std::int16_t s) { return s == 0; });
}

TEST(MixerTest, PlaysASoundAsItIsThenSilenceAndSaysItIsIdle) {
  std::vector<float> ramp(100);
  // Levels 0 to 0.099 in steps of 0.001, each frame distinct, so a shifted or skipped sample would
  // show.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000;
  const SoundBank bank = {ramp};
  Mixer mixer(bank);
  EXPECT_TRUE(mixer.Idle()) << "nothing asked for yet";

  ASSERT_TRUE(mixer.Play(0));
  EXPECT_FALSE(mixer.Idle()) << "asked for, not yet rendered";
  const std::vector<std::int16_t> out = Rendered(mixer, 128);
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(out[i], Scaled(ramp[i])) << "frame " << i;
  // 128 frames for a 100-sample sound: frames 100 to 127 must be zero, and Idle turns true within
  // the same Render.
  EXPECT_TRUE(AllSilent({out.begin() + 100, out.end()})) << "silence after the last voice ends";
  EXPECT_TRUE(mixer.Idle());
  EXPECT_TRUE(AllSilent(Rendered(mixer, 64)));
}

TEST(MixerTest, ASoundGoesOnAcrossBuffersAndIsIdleOnlyAfterItsEnd) {
  const SoundBank bank = {Constant(0.25F, 700)};
  Mixer mixer(bank);
  mixer.Play(0);
  // 700 samples over two buffers of 512: all 512 here at 0.25, the other 188 in the next buffer.
  const std::vector<std::int16_t> first = Rendered(mixer, 512);
  EXPECT_FALSE(mixer.Idle()) << "188 frames still to play";
  const std::vector<std::int16_t> second = Rendered(mixer, 512);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](std::int16_t s) { return s == Scaled(0.25); }));
  EXPECT_EQ(std::count(second.begin(), second.end(), Scaled(0.25)), 188);
  EXPECT_EQ(second[188], 0);
  EXPECT_TRUE(mixer.Idle());
}

TEST(MixerTest, NinthSoundTakesTheVoiceThatStartedFirst) {
  // Sound k holds 2^k / 4096 for long enough: the sum tells which are playing.
  SoundBank bank;
  // kVoices + 1 sounds, bit k standing for sound k, so the expected sums below are bit patterns:
  // 511 is all nine playing.
  for (int k = 0; k <= Mixer::kVoices; ++k) bank.push_back(Constant(static_cast<float>(1 << k) / 4096, 5000));
  Mixer mixer(bank);
  const struct {
    const char* name;
    std::vector<std::size_t> first_buffer, second_buffer;
    int expected_sum;  // in 4096ths
  } cases[] = {
      {"eight voices, all playing", {0, 1, 2, 3, 4, 5, 6, 7}, {}, 255},
      {"a ninth at once replaces the first", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, 511 - 1},
      {"the oldest by start, not by number", {3, 0, 1, 2, 4, 5, 6, 7}, {8}, 511 - 8},
      {"two more replace the two oldest", {7, 6, 5, 4, 3, 2, 1, 0}, {8, 1}, 511 - 128 - 64 + 2},
  };
  for (const auto& c : cases) {
    // StopAll, then a full fade's worth of frames, so each case starts with no voice sounding.
    mixer.StopAll();
    Rendered(mixer, Mixer::kFadeFrames);
    for (std::size_t sound : c.first_buffer) mixer.Play(sound);
    // Renders the first requests before the second ones are queued, so their start order is fixed.
    Rendered(mixer, 64);
    for (std::size_t sound : c.second_buffer) mixer.Play(sound);
    // Once the voices taken have faded out.
    EXPECT_EQ(Rendered(mixer, Mixer::kFadeFrames + 64).back(), Scaled(c.expected_sum / 4096.0)) << c.name;
    // The count is capped at kVoices; voices that have faded out no longer count.
    EXPECT_EQ(mixer.VoicesPlaying(), std::min<int>(Mixer::kVoices, c.first_buffer.size() + c.second_buffer.size()));
  }
}

// The voice a ninth sound takes was playing at 0.25 of full scale: it fades
// out over kFadeFrames in small steps instead of stopping dead.
TEST(MixerTest, VoiceTakenForANewSoundFadesOut) {
  // Seven voices play the silent sound, so only the faded voice is heard in the output.
  const SoundBank bank = {Constant(0.25F, 48000), Constant(0.0F, 48000)};
  Mixer mixer(bank);
  mixer.Play(0);
  for (int i = 1; i < Mixer::kVoices; ++i) mixer.Play(1);
  Rendered(mixer, 64);
  mixer.Play(1);  // takes the voice of sound 0, the oldest
  const std::vector<std::int16_t> out = Rendered(mixer, Mixer::kFadeFrames + 16);
  EXPECT_EQ(out.front(), Scaled(0.25)) << "the fade starts where the sound was";
  // The drop per frame of a straight fade from 0.25 of full scale over kFadeFrames, plus one for
  // rounding.
  constexpr int kLargestStep = 0.25 * 32767 / Mixer::kFadeFrames + 1;
  // Each frame may only fall, and by at most kLargestStep, so a dead stop fails.
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_LE(out[i - 1] - out[i], kLargestStep) << "frame " << i;
    ASSERT_LE(out[i], out[i - 1]) << "frame " << i;
  }
  EXPECT_TRUE(AllSilent({out.begin() + Mixer::kFadeFrames, out.end()}));
  // Seven silent voices and the new one.
  EXPECT_EQ(mixer.VoicesPlaying(), Mixer::kVoices) << "the faded voice has ended";
}

TEST(MixerTest, StaleRequestsAreDroppedAndWhatPlaysFadesOut) {
  const SoundBank bank = {Constant(0.5F, 48000), Constant(0.25F, 48000)};
  Mixer mixer(bank);
  mixer.Play(0);
  Rendered(mixer, 64);
  mixer.Play(1);
  // Sound 1 is still waiting here and is discarded unplayed, while sound 0, already playing, fades
  // out.
  mixer.DropWaitingRequests();
  const std::vector<std::int16_t> out = Rendered(mixer, Mixer::kFadeFrames + 16);
  EXPECT_EQ(out.front(), Scaled(0.5)) << "only the sound that played, fading";
  EXPECT_TRUE(AllSilent({out.begin() + Mixer::kFadeFrames, out.end()}));
  EXPECT_TRUE(mixer.Idle());
}

// Time as the test says; it moves only when told.
class TestClock final : public MonotonicClock {
 public:
  time_point Now() const noexcept override { return now_; }
  void Advance(std::chrono::nanoseconds by) { now_ += by; }

 private:
  // Starts an hour past the clock's epoch; Advance is the only way it moves.
  time_point now_{std::chrono::hours(1)};
};

TEST(MixerTest, SoundsAskedForTooLongAgoAreDroppedUnplayedButAStopStillCounts) {
  using std::chrono::milliseconds;
  // Sounds of 2000 samples, so the fresh sound is still playing after the 1000 frames rendered
  // below.
  const SoundBank bank = {Constant(0.25F, 2000), Constant(0.125F, 2000)};
  TestClock clock;
  Mixer mixer(bank, clock);
  mixer.Play(0);
  Rendered(mixer, 100);
  mixer.Play(1);  // 50 ms old when taken: dropped
  mixer.StopAll();
  clock.Advance(milliseconds(10));
  mixer.Play(1);  // 40 ms old: played
  clock.Advance(milliseconds(40));
  // Now 50 ms after the first Play(1) and 40 ms after the second. The older one is dropped, the
  // StopAll is still taken, and the 40 ms one is played, so an age equal to the limit is kept.
  mixer.TakeRequestsNewerThan(milliseconds(40));
  EXPECT_EQ(mixer.RequestsTooOld(), 1U);
  // Play(0), Play(1), StopAll and Play(1): four taken, one of them too old.
  EXPECT_EQ(mixer.RequestsTaken(), 4U);
  EXPECT_EQ(mixer.VoicesPlaying(), 2) << "the first sound fading out, the fresh one";
  const std::vector<std::int16_t> out = Rendered(mixer, 1000);
  EXPECT_EQ(out[Mixer::kFadeFrames], Scaled(0.125)) << "only the fresh sound once the first has faded";

  clock.Advance(milliseconds(1000));
  // With nothing waiting, the sound already playing goes on however much time has passed.
  mixer.TakeRequestsNewerThan(milliseconds(40));
  EXPECT_FALSE(mixer.Idle()) << "what plays goes on";
  // Plays out the last 1000 samples of sound 1, so no voice is left.
  Rendered(mixer, 2000);
  mixer.Play(0);
  // 41 ms is past the limit, so this request is dropped and the mixer is idle without any further
  // Render.
  clock.Advance(milliseconds(41));
  mixer.TakeRequestsNewerThan(milliseconds(40));
  EXPECT_TRUE(mixer.Idle()) << "at once, with nothing left to play";
  EXPECT_EQ(mixer.RequestsTooOld(), 2U);
}

TEST(MixerTest, LimiterKeepsAnyNumberOfLoudVoicesBelowTheCeilingAndRecovers) {
  const SoundBank bank = {Constant(-1.0F, 4800), Constant(0.1F, 48000)};
  Mixer mixer(bank);
  // Eight voices at -1.0 sum to -8, far past full scale.
  for (int i = 0; i < Mixer::kVoices; ++i) mixer.Play(0);  // eight times full scale together
  const std::vector<std::int16_t> loud = Rendered(mixer, 4800);
  const auto ceiling = Scaled(Mixer::kCeiling);
  EXPECT_EQ(loud.front(), -ceiling) << "the first loud frame reaches the ceiling exactly";
  // Every frame sits exactly at the ceiling, with no overshoot on the first one.
  EXPECT_TRUE(std::all_of(loud.begin(), loud.end(), [&](std::int16_t s) { return s == -ceiling; }));
  EXPECT_TRUE(mixer.Idle());

  // A quiet sound after the loud ones: held down at first, then back to its own level.
  mixer.Play(1);
  // The limiter still holds its gain down from the loud frames, so the quiet sound starts below
  // half its level and is back at 0.1 by the last frame.
  const std::vector<std::int16_t> quiet = Rendered(mixer, 48000);
  EXPECT_LT(quiet.front(), Scaled(0.1) / 2);
  EXPECT_EQ(quiet.back(), Scaled(0.1));
}

TEST(MixerTest, StopAllFadesEveryVoiceOutQuickly) {
  const SoundBank bank = {Constant(0.5F, 48000)};
  Mixer mixer(bank);
  mixer.Play(0);
  mixer.Play(0);
  Rendered(mixer, 100);
  mixer.StopAll();
  // Not idle: the fade still has frames to render.
  EXPECT_FALSE(mixer.Idle());
  const std::vector<std::int16_t> out = Rendered(mixer, Mixer::kFadeFrames + 10);
  // The two voices sum to 1.0, which the limiter holds at kCeiling.
  EXPECT_EQ(out[0], Scaled(1.0 * Mixer::kCeiling)) << "two voices at 0.5, limited";
  // Non-increasing over the fade.
  EXPECT_TRUE(std::is_sorted(out.begin(), out.begin() + Mixer::kFadeFrames, std::greater<>()));
  EXPECT_TRUE(AllSilent({out.begin() + Mixer::kFadeFrames, out.end()}));
  EXPECT_TRUE(mixer.Idle());
}

TEST(MixerTest, RequestsBeyondTheQueueOrTheBankAreDropped) {
  // Index 1 holds an empty sound; index 2 is past the end of the bank.
  const SoundBank bank = {Constant(0.1F, 10), {}};
  Mixer mixer(bank);
  EXPECT_FALSE(mixer.Play(2)) << "no such sound";
  EXPECT_FALSE(mixer.Play(1)) << "an empty sound";
  // kQueueSize requests fill the queue; the one after is refused until a Render takes them.
  for (std::size_t i = 0; i < Mixer::kQueueSize; ++i) ASSERT_TRUE(mixer.Play(0));
  EXPECT_FALSE(mixer.Play(0)) << "the queue is full until rendering takes from it";
  Rendered(mixer, 16);
  EXPECT_TRUE(mixer.Play(0));
}

// Each side gives up once the other has stopped or the time is up, so a
// wrong item or a stuck queue fails the test instead of hanging it.
TEST(SpscQueueTest, EveryItemArrivesOnceAndInOrderAcrossThreads) {
  SpscQueue<std::uint32_t, 16> queue;
  // The queue holds 16, so 200000 items fill and empty it many times over.
  constexpr std::uint32_t kItems = 200000;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const auto in_time = [&] { return std::chrono::steady_clock::now() < deadline; };
  std::atomic<bool> consumer_stopped{false};
  std::uint32_t received = 0;
  std::optional<std::uint32_t> wrong_item;
  std::thread consumer([&] {
    while (received < kItems && in_time()) {
      const std::optional<std::uint32_t> item = queue.Pop();
      if (!item) continue;
      // Items are pushed as 0, 1, 2 and so on, so a lost, repeated or reordered item differs from
      // the count received.
      if (*item != received) {
        wrong_item = item;
        break;
      }
      ++received;
    }
    consumer_stopped = true;
  });
  std::uint32_t pushed = 0;
  // Stops pushing once the consumer has quit, so a full queue cannot keep the producer spinning.
  while (pushed < kItems && !consumer_stopped && in_time()) {
    if (queue.Push(pushed)) ++pushed;
  }
  consumer.join();
  ASSERT_FALSE(wrong_item) << "item " << *wrong_item << " arrived where " << received << " was due";
  ASSERT_EQ(received, kItems) << "the queue stopped passing items on";
  EXPECT_EQ(queue.Pushed(), kItems);
  EXPECT_EQ(queue.Popped(), kItems);
  // Nothing is left once every item has been taken.
  EXPECT_FALSE(queue.Pop());
}

}  // namespace
}  // namespace tarvolix
