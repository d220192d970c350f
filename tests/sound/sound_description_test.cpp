/*
 * Tests ParseSound, which turns a text description into a SoundDescription of tones, or into an
 * error string naming the line at fault. Each tone takes its settings from the tone before it, and
 * by default starts where that tone ended. The tests check settings, note names, pitch limits and
 * the exact wording of each error.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "sound/sound_description.h"

namespace tarvolix {
namespace {

// Records a parse error as a test failure and returns an empty description, so the remaining
// checks still run.
SoundDescription Parsed(std::string_view text) {
  std::variant<SoundDescription, std::string> result = ParseSound(text);
  if (const std::string* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  return std::get_if<SoundDescription>(&result) ? std::get<SoundDescription>(result) : SoundDescription{};
}

TEST(SoundDescriptionTest, EachToneTakesOnThePreviousOneAndStartsWhereItEnded) {
  const SoundDescription sound = Parsed(R"(
# a comment line
tone
  wave     saw        # a comment after a setting
  pitch    C5
  duty     0.3
  attack   0.01
  sustain  0.1
  decay    0.09
  vibrato  0.5 6
  noise    0.2
  lowpass  3000
  slide    -7
  volume   0.3
tone
  pitch    A4
tone
  start    0
  wave     noise
  pitch    1234.5
)");
  ASSERT_EQ(sound.tones.size(), 3U);
  const Tone& first = sound.tones[0];
  EXPECT_EQ(first.wave, Waveform::kSaw);
  // C5 in equal temperament with A4 at 440 Hz: 523.25 Hz, compared within 0.01.
  EXPECT_NEAR(first.pitch, 523.25, 0.01);
  EXPECT_EQ(first.duty, 0.3);
  EXPECT_EQ(first.vibrato_depth, 0.5);
  EXPECT_EQ(first.vibrato_speed, 6);
  EXPECT_EQ(first.noise, 0.2);
  EXPECT_EQ(first.lowpass, 3000);
  EXPECT_EQ(first.slide, -7);
  EXPECT_EQ(first.volume, 0.3);
  EXPECT_EQ(first.start, 0);

  const Tone& second = sound.tones[1];
  EXPECT_EQ(second.pitch, 440);
  EXPECT_EQ(second.wave, Waveform::kSaw) << "everything else as the tone before";
  EXPECT_EQ(second.volume, 0.3);
  // The first tone lasts attack 0.01 + sustain 0.1 + decay 0.09 = 0.2 s, so the second starts at
  // 0.2.
  EXPECT_DOUBLE_EQ(second.start, 0.2) << "right after the first one";

  const Tone& third = sound.tones[2];
  EXPECT_EQ(third.start, 0);
  EXPECT_EQ(third.pitch, 1234.5);
  // The third tone starts at 0 and takes on the 0.2 s envelope; the sound ends with the second
  // tone, at 0.4.
  EXPECT_DOUBLE_EQ(sound.Length(), 0.4);
}

TEST(SoundDescriptionTest, NoteNamesGiveTheirFrequencies) {
  const struct {
    const char* name;
    double hertz;
  } cases[] = {{"A4", 440},     {"A5", 880},     {"C4", 261.63},  {"C#4", 277.18},
               {"Db4", 277.18}, {"Bb3", 233.08}, {"G9", 12543.85}};
  for (const auto& c : cases) {
    // G9, about 12544 Hz, is past the 12000 Hz limit and must be refused rather than parsed.
    if (c.hertz > 12000) {
      EXPECT_TRUE(std::holds_alternative<std::string>(ParseSound(std::string("tone\npitch ") + c.name)))
          << c.name << " is above the highest pitch";
      continue;
    }
    // A trailing comment must not change the pitch read.
    const SoundDescription sound = Parsed(std::string("tone\npitch ") + c.name + "  # and a comment");
    ASSERT_EQ(sound.tones.size(), 1U) << c.name;
    EXPECT_NEAR(sound.tones[0].pitch, c.hertz, 0.01) << c.name;
  }
}

TEST(SoundDescriptionTest, MistakesAreNamedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "no tone: a sound needs at least one line \"tone\""},
      {"# only a comment\n", "no tone: a sound needs at least one line \"tone\""},
      {"pitch 440\ntone\n", "line 1: \"pitch\" before the first \"tone\""},
      {"tone\n\n  pich 440\n", "line 3: unknown word \"pich\""},
      {"tone now\n", "line 1: \"tone\" stands alone on its line"},
      {"tone\nwave sqare\n", "line 2: \"wave\" is one of square, saw, sine, triangle, noise"},
      {"tone\npitch H4\n", "line 2: \"pitch\" takes a frequency in Hz or a note name such as A4, C#5 or Eb3"},
      {"tone\npitch 5\n", "line 2: \"pitch\" goes from 20 to 12000 Hz"},
      {"tone\nvolume 1.5\n", "line 2: \"volume\" goes from 0 to 1"},
      {"tone\nvolume loud\n", "line 2: \"volume\" takes a number, not \"loud\""},
      {"tone\ndecay 0.1 0.2\n", "line 2: \"decay\" takes one number"},
      {"tone\nattack 0\n", "line 2: \"attack\" goes from 0.001 to 2"},
      {"tone\nduty 1\n", "line 2: \"duty\" goes from 0.05 to 0.95"},
      {"tone\nvibrato 1\n", "line 2: \"vibrato\" takes its depth in semitones and its speed in Hz"},
      {"tone\nvibrato 1 80\n", "line 2: the vibrato's speed goes from 0 to 50"},
      {"tone\nattack 0.5\nsustain 1.5\ndecay 0.5\ntone\n", "the sound lasts 5 s; at most 4 s are allowed"},
  };
  for (const auto& c : cases) {
    const std::variant<SoundDescription, std::string> result = ParseSound(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.text;
    EXPECT_EQ(std::get<std::string>(result), c.error) << c.text;
  }
}

}  // namespace
}  // namespace tarvolix
