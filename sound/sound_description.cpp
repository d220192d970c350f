/*
 * Parses a sound's text line by line into a SoundDescription. Run cuts off each line's comment,
 * splits it into words and hands every non-empty line to Line, which dispatches on the first word.
 * "tone" appends a tone copied from the one before, plain numeric settings go through
 * kNumberSettings by member pointer, and wave, pitch and vibrato have their own checks. Every
 * value is range-checked before it is stored. The first error stops parsing and comes back with
 * its line number, and the finished sound must have a tone and fit within kLongestSound seconds.
 */
#include "sound/sound_description.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace tarvolix {

namespace {

// In seconds. It also bounds "start", so no tone can begin after the longest allowed sound ends.
constexpr double kLongestSound = 4.0;
// Attack and decay of at least a millisecond: a tone that jumps to its level clicks.
constexpr double kShortestEdge = 0.001;

// Both bounds are inclusive: a value equal to low or high is accepted.
struct Range {
  double low;
  double high;
};

// One numeric setting: its word, where it goes and what it may hold.
struct NumberSetting {
  std::string_view word;
  // A member pointer lets the single Setting routine write whichever field of the current tone the
  // word names.
  double Tone::*field;
  Range range;
};

constexpr std::array kNumberSettings = {
    NumberSetting{"slide", &Tone::slide, {-48, 48}},
    NumberSetting{"duty", &Tone::duty, {0.05, 0.95}},
    NumberSetting{"attack", &Tone::attack, {kShortestEdge, 2}},
    NumberSetting{"sustain", &Tone::sustain, {0, 2}},
    NumberSetting{"decay", &Tone::decay, {kShortestEdge, 2}},
    NumberSetting{"noise", &Tone::noise, {0, 1}},
    NumberSetting{"lowpass", &Tone::lowpass, {0, 20000}},
    NumberSetting{"volume", &Tone::volume, {0, 1}},
    NumberSetting{"start", &Tone::start, {0, kLongestSound}},
};

constexpr Range kPitchRange{20, 12000};
constexpr Range kVibratoDepthRange{0, 12};
constexpr Range kVibratoSpeedRange{0, 50};

constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveforms = {{
    {"square", Waveform::kSquare},
    {"saw", Waveform::kSaw},
    {"sine", Waveform::kSine},
    {"triangle", Waveform::kTriangle},
    {"noise", Waveform::kNoise},
}};

// Carriage returns count as blanks, so text with CRLF line endings parses like LF text.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A comment starts with a '#' at the start of a word; the '#' of C#5 is a sharp.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // In "pitch C#5 # high", the '#' after 'C' is kept and the one after a space starts the
    // comment, leaving "pitch C#5 ".
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!(line = Trim(line)).empty()) {
    const auto end = std::min(line.find_first_of(" \t"), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

std::optional<double> Number(std::string_view word) {
  double value = 0;
  // A leading '+' and trailing characters such as "12Hz" are rejected. "inf" and "nan" parse but
  // fail the isfinite check, so later range comparisons never see NaN.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A note name: a letter A to G, then # or b, then the octave (A4 is 440 Hz).
std::optional<double> NoteFrequency(std::string_view word) {
  // Semitones above C within the octave, indexed by letter minus 'A'.
  constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[static_cast<std::size_t>(word[0] - 'A')];
  word.remove_prefix(1);
  // The size check above guarantees that a character follows the letter here. The octave must then
  // be exactly one digit from 0 to 9.
  if (word[0] == '#' || word[0] == 'b') {
    semitone += word[0] == '#' ? 1 : -1;
    word.remove_prefix(1);
  }
  if (word.size() != 1 || word[0] < '0' || word[0] > '9') return std::nullopt;
  // C#5: semitone 0+1=1, MIDI note 12*6+1=73, which gives 440*2^(4/12) ≈ 554.37 Hz. Eb3: 4-1=3,
  // note 51, which gives 440*2^(-18/12) ≈ 155.56 Hz.
  const int midi_note = 12 * (word[0] - '0' + 1) + semitone;
  constexpr int kMidiA4 = 69;
  constexpr double kA4 = 440;
  return kA4 * std::exp2((midi_note - kMidiA4) / 12.0);
}

// The shortest text that reads back as the same number: 0.05, 2, 12000.
std::string Text(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// A message from its parts, appended one after the other.
std::string Message(std::initializer_list<std::string_view> parts) {
  std::string message;
  for (std::string_view part : parts) message += part;
  return message;
}

// For example, {0.05, 0.95} gives "from 0.05 to 0.95".
std::string Within(Range range) { return Message({"from ", Text(range.low), " to ", Text(range.high)}); }

class Parser {
 public:
  std::variant<SoundDescription, std::string> Run(std::string_view text) {
    int line_number = 0;
    while (!text.empty()) {
      ++line_number;
      const auto end = std::min(text.find('\n'), text.size());
      const std::string_view line = text.substr(0, end);
      // The min keeps a last line without a newline from running past the end of the text.
      text.remove_prefix(std::min(end + 1, text.size()));
      const std::vector<std::string_view> words = Words(WithoutComment(line));
      // Blank and comment-only lines are skipped but still counted, so error line numbers match
      // the file.
      if (words.empty()) continue;
      if (std::optional<std::string> error = Line(words)) {
        return Message({"line ", std::to_string(line_number), ": ", *error});
      }
    }
    // These checks run only after every line, so a "start" set late in a tone still counts toward
    // the length.
    if (sound_.tones.empty()) return std::string("no tone: a sound needs at least one line \"tone\"");
    if (sound_.Length() > kLongestSound) {
      return Message(
          {"the sound lasts ", Text(sound_.Length()), " s; at most ", Text(kLongestSound), " s are allowed"});
    }
    return std::move(sound_);
  }

 private:
  std::optional<std::string> Line(const std::vector<std::string_view>& words) {
    const std::string_view word = words[0];
    // "tone" is handled first because it is the only word that can create the first tone; every
    // other word needs one to exist.
    if (word == "tone") {
      if (words.size() != 1) return std::string("\"tone\" stands alone on its line");
      StartTone();
      return std::nullopt;
    }
    if (sound_.tones.empty()) return Message({"\"", word, "\" before the first \"tone\""});
    Tone& tone = sound_.tones.back();
    if (word == "wave") return Wave(words, tone);
    if (word == "pitch") return Pitch(words, tone);
    if (word == "vibrato") return Vibrato(words, tone);
    for (const NumberSetting& setting : kNumberSettings) {
      if (word == setting.word) return Setting(words, setting.range, tone.*setting.field);
    }
    return Message({"unknown word \"", word, "\""});
  }

  void StartTone() {
    Tone tone;
    if (!sound_.tones.empty()) {
      // The new tone inherits every setting, including start, and then begins where the previous
      // one ends. With attack 0.005, sustain 0.1 and decay 0.1, the next tone starts 0.205 s later
      // unless a "start" line follows.
      tone = sound_.tones.back();
      tone.start += tone.Length();
    }
    sound_.tones.push_back(tone);
  }

  static std::optional<std::string> Setting(const std::vector<std::string_view>& words, Range range, double& field) {
    const std::string_view name = words[0];
    if (words.size() != 2) return Message({"\"", name, "\" takes one number"});
    const std::optional<double> value = Number(words[1]);
    if (!value) return Message({"\"", name, "\" takes a number, not \"", words[1], "\""});
    if (*value < range.low || *value > range.high) return Message({"\"", name, "\" goes ", Within(range)});
    field = *value;
    return std::nullopt;
  }

  static std::optional<std::string> Wave(const std::vector<std::string_view>& words, Tone& tone) {
    // A wrong word count and an unknown wave name both get the same message.
    if (words.size() == 2) {
      for (const auto& [name, wave] : kWaveforms) {
        if (words[1] == name) {
          tone.wave = wave;
          return std::nullopt;
        }
      }
    }
    return std::string("\"wave\" is one of square, saw, sine, triangle, noise");
  }

  static std::optional<std::string> Pitch(const std::vector<std::string_view>& words, Tone& tone) {
    std::optional<double> hertz;
    // A plain number is read as Hz first, so "440" never reaches NoteFrequency.
    if (words.size() == 2) hertz = Number(words[1]) ? Number(words[1]) : NoteFrequency(words[1]);
    if (!hertz) return std::string("\"pitch\" takes a frequency in Hz or a note name such as A4, C#5 or Eb3");
    if (*hertz < kPitchRange.low || *hertz > kPitchRange.high) {
      return Message({"\"pitch\" goes ", Within(kPitchRange), " Hz"});
    }
    tone.pitch = *hertz;
    return std::nullopt;
  }

  static std::optional<std::string> Vibrato(const std::vector<std::string_view>& words, Tone& tone) {
    const char* usage = "\"vibrato\" takes its depth in semitones and its speed in Hz";
    if (words.size() != 3) return std::string(usage);
    const std::optional<double> depth = Number(words[1]);
    const std::optional<double> speed = Number(words[2]);
    // Both values must parse before either range is checked; depth is checked before speed.
    if (!depth || !speed) return std::string(usage);
    if (*depth < kVibratoDepthRange.low || *depth > kVibratoDepthRange.high) {
      return Message({"the vibrato's depth goes ", Within(kVibratoDepthRange)});
    }
    if (*speed < kVibratoSpeedRange.low || *speed > kVibratoSpeedRange.high) {
      return Message({"the vibrato's speed goes ", Within(kVibratoSpeedRange)});
    }
    tone.vibrato_depth = *depth;
    tone.vibrato_speed = *speed;
    return std::nullopt;
  }

  SoundDescription sound_;
};

}  // namespace

// The end of the latest tone, not the sum of the lengths, because tones may overlap or leave gaps.
// A sound with no tones has length 0.
double SoundDescription::Length() const {
  double end = 0;
  for (const Tone& tone : tones) end = std::max(end, tone.start + tone.Length());
  return end;
}

// A fresh Parser for each call, so no tone carries over from one text to the next.
std::variant<SoundDescription, std::string> ParseSound(std::string_view text) { return Parser().Run(text); }

}  // namespace tarvolix
