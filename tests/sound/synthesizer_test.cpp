/*
 * Tests Synthesize by measuring the samples it makes from parsed descriptions. Length and envelope
 * come from sample counts and peaks, pitch from counting upward zero crossings, and offset from
 * the mean. Noise must come out the same on every run and be smoothed by the lowpass. Every sound
 * in the game's bank must be short, audible, below full scale and free of clicks at both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "sound/game_sounds.h"
#include "sound/sound_description.h"
#include "sound/synthesizer.h"

namespace tarvolix {
namespace {

// A parse error becomes a test failure and an empty vector.
std::vector<float> Make(const std::string& text) {
  std::variant<SoundDescription, std::string> sound = ParseSound(text);
  if (const std::string* error = std::get_if<std::string>(&sound)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return Synthesize(std::get<SoundDescription>(sound));
}

// Seconds to a sample index at kSampleRate, rounded to the nearest sample.
std::size_t At(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// Cycles a second between two times, from the rises through zero.
double Frequency(const std::vector<float>& samples, double from, double to) {
  int rises = 0;
  for (std::size_t i = At(from) + 1; i < At(to); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
  return rises / (to - from);
}

double Mean(const std::vector<float>& samples, double from, double to) {
  double sum = 0;
  for (std::size_t i = At(from); i < At(to); ++i) sum += samples[i];
  // Averages over the half-open range from At(from) to At(to); a mean near 0 means the wave has no
  // offset.
  return sum / static_cast<double>(At(to) - At(from));
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

TEST(SynthesizerTest, ToneRisesHoldsItsVolumeAndFallsToSilence) {
  const std::vector<float> samples =
      Make("tone\nwave sine\npitch 1000\nattack 0.01\nsustain 0.02\ndecay 0.01\nvolume 0.5");
  // 0.01 + 0.02 + 0.01 s of envelope, with no sample beyond it.
  ASSERT_EQ(samples.size(), At(0.04));
  EXPECT_EQ(samples.front(), 0.0F);
  EXPECT_LT(std::abs(samples.back()), 0.001F);
  // Halfway through the attack the level must still be near half the 0.5 volume.
  EXPECT_LT(Peak({samples.begin(), samples.begin() + At(0.005)}), 0.26F) << "halfway up the attack";
  EXPECT_NEAR(Peak(samples), 0.5F, 0.005F);
}

TEST(SynthesizerTest, EveryWaveSoundsAtItsPitchWithoutOffset) {
  for (const char* wave : {"square", "saw", "sine", "triangle"}) {
    for (const char* duty : {"0.5", "0.2"}) {
      const std::vector<float> samples =
          Make(std::string("tone\npitch 1000\nsustain 0.2\nwave ") + wave + "\nduty " + duty);
      // Measured from 0.01 s on, for each wave at two duty values.
      EXPECT_NEAR(Frequency(samples, 0.01, 0.2), 1000, 10) << wave << " " << duty;
      EXPECT_NEAR(Mean(samples, 0.01, 0.2), 0, 0.01) << wave << " " << duty;
    }
  }
}

TEST(SynthesizerTest, SlideAndVibratoMoveThePitch) {
  const std::vector<float> falling =
      Make("tone\nwave sine\npitch 2000\nslide -12\nattack 0.001\nsustain 0.5\ndecay 0.499");
  // A slide of -12 falls an octave per second; over each 50 ms window the count matches the pitch
  // at the window's middle, 0.025 s and 0.475 s.
  EXPECT_NEAR(Frequency(falling, 0.0, 0.05), 2000 * std::exp2(-0.025), 40);
  EXPECT_NEAR(Frequency(falling, 0.45, 0.5), 2000 * std::exp2(-0.475), 40) << "an octave over the whole second";

  // A vibrato of a semitone at 5 Hz: highest a twentieth of a second in, lowest three twentieths in.
  const std::vector<float> wobbling = Make("tone\nwave sine\npitch 1000\nsustain 0.3\nvibrato 1 5");
  EXPECT_GT(Frequency(wobbling, 0.03, 0.07), 1040);
  EXPECT_LT(Frequency(wobbling, 0.13, 0.17), 960);
}

TEST(SynthesizerTest, NoiseIsTheSameEveryTimeAndTheLowpassSoftensIt) {
  const std::string noise = "tone\nwave noise\npitch 8000\nsustain 0.1\nvolume 0.5\n";
  const std::vector<float> once = Make(noise);
  // Equal vectors from two separate runs.
  EXPECT_EQ(once, Make(noise));
  EXPECT_GT(Peak(once), 0.3F);

  auto roughness = [](const std::vector<float>& samples) {
    double sum = 0;
    // The sum of jumps between neighbouring samples; the lowpass at 200 Hz must cut it below a
    // quarter.
    for (std::size_t i = 1; i < samples.size(); ++i) sum += std::abs(samples[i] - samples[i - 1]);
    return sum;
  };
  EXPECT_LT(roughness(Make(noise + "lowpass 200")), roughness(once) / 4);
}

TEST(SynthesizerTest, EveryGameSoundIsMadeShortCleanAndBelowFullScale) {
  const GameSounds sounds = MakeGameSounds();
  ASSERT_EQ(sounds.error, "");
  ASSERT_EQ(sounds.bank.size(), static_cast<std::size_t>(kSoundCount));
  // Every SoundId from 0 to kSoundCount - 1, by its file name in the messages.
  for (int i = 0; i < kSoundCount; ++i) {
    const std::string name(FileName(static_cast<SoundId>(i)));
    const std::vector<float>& samples = sounds.bank[i];
    ASSERT_FALSE(samples.empty()) << name;
    EXPECT_LE(samples.size(), At(2.0)) << name << " lasts at most 2 s";
    // Loud enough to hear, with room for a few at once below the mixer's ceiling.
    EXPECT_GT(Peak(samples), 0.1F) << name;
    EXPECT_LE(Peak(samples), 0.7F) << name;
    EXPECT_LT(std::abs(samples.front()), 0.01F) << name << " starts without a click";
    EXPECT_LT(std::abs(samples.back()), 0.01F) << name << " ends without a click";
  }
}

}  // namespace
}  // namespace tarvolix
