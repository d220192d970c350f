#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvolix {

enum class Waveform { kSquare, kSaw, kSine, kTriangle, kNoise };

// One tone of a sound effect, as its text describes it. Times are in seconds.
struct Tone {
  Waveform wave = Waveform::kSquare;
  double pitch = 440;        // Hz at the tone's start; for noise, how often it changes
  double slide = 0;          // semitones the pitch moves over the whole tone
  double duty = 0.5;         // share of the square wave's period spent high
  double attack = 0.005;     // rise from silence
  double sustain = 0.1;      // full level
  double decay = 0.1;        // fall back to silence
  double vibrato_depth = 0;  // semitones
  double vibrato_speed = 0;  // Hz
  double noise = 0;          // share of white noise mixed in
  double lowpass = 0;        // cut-off in Hz; 0 leaves the tone as it is
  double volume = 0.5;       // peak level, full scale 1
  double start = 0;          // from the start of the sound

  double Length() const { return attack + sustain + decay; }
};

// A sound effect: its tones, each starting at its own time.
struct SoundDescription {
  std::vector<Tone> tones;

  double Length() const;
};

// Reads a sound's text: "tone" begins a tone, which takes every setting of
// the tone before it (the first one the defaults above) and starts where that
// one ended, unless it says otherwise; each line after it sets one of them:
//
//   wave square | saw | sine | triangle | noise
//   pitch 440 | A4 | C#5 | Eb3   (Hz or a note name)
//   slide -12     duty 0.5     attack 0.005     sustain 0.1     decay 0.1
//   vibrato 0.3 6 (depth in semitones, speed in Hz)
//   noise 0.2     lowpass 4000     volume 0.4     start 0.25
//
// '#' starts a comment. Gives the sound, or an error naming the line.
std::variant<SoundDescription, std::string> ParseSound(std::string_view text);

}  // namespace tarvolix
