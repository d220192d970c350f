#include "sound/synthesizer.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace tarvolix {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small fast source of white noise; each tone starts it from its own seed.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761U + 1U) {}

  // A value from -1 to 1.
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Rounds off the jump of a square or saw wave over the sample it falls in,
// so high pitches do not fold back into harsh lower ones (polyBLEP).
double SmoothStep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// One tone's oscillator: the wave at a phase from 0 to 1.
class Oscillator {
 public:
  Oscillator(const Tone& tone, std::uint32_t seed) : tone_(tone), noise_(seed), held_(noise_.Next()) {}

  // The wave's value now, then moves on by one sample at the given frequency.
  double Step(double hertz) {
    const double step = std::min(hertz / kSampleRate, 0.5);
    const double value = Value(step);
    phase_ += step;
    if (phase_ >= 1) {
      phase_ -= 1;
      held_ = noise_.Next();
    }
    return value;
  }

  double WhiteNoise() { return noise_.Next(); }

 private:
  double Value(double step) const {
    switch (tone_.wave) {
      case Waveform::kSquare: {
        const double duty = tone_.duty;
        double value = (phase_ < duty ? 1.0 : -1.0) + SmoothStep(phase_, step);
        value -= SmoothStep(std::fmod(phase_ + 1 - duty, 1.0), step);
        return value - (2 * duty - 1);  // no offset, whatever the duty
      }
      case Waveform::kSaw: return 2 * phase_ - 1 - SmoothStep(phase_, step);
      case Waveform::kSine: return std::sin(kTwoPi * phase_);
      case Waveform::kTriangle: return 4 * std::abs(phase_ - 0.5) - 1;
      case Waveform::kNoise: return held_;
    }
    return 0;
  }

  const Tone& tone_;
  NoiseSource noise_;
  double phase_ = 0;
  double held_;
};

// Rise, hold, then a fall that slows as it nears silence.
class Envelope {
 public:
  explicit Envelope(const Tone& tone)
      : attack_(tone.attack * kSampleRate), decay_(tone.decay * kSampleRate), length_(tone.Length() * kSampleRate) {}

  double At(double sample) const {
    if (sample < attack_) return sample / attack_;
    const double left = length_ - sample;
    if (left < decay_) {
      const double fall = std::max(left, 0.0) / decay_;
      return fall * fall;
    }
    return 1;
  }

 private:
  double attack_;
  double decay_;
  double length_;
};

void AddTone(const Tone& tone, std::uint32_t seed, std::vector<float>& samples) {
  const auto first = static_cast<std::size_t>(std::lround(tone.start * kSampleRate));
  const auto count = static_cast<std::size_t>(std::lround(tone.Length() * kSampleRate));
  Oscillator oscillator(tone, seed);
  const Envelope envelope(tone);
  // The slide is the same ratio in every sample; the vibrato swings around it.
  const double slide_ratio = std::exp2(tone.slide / 12.0 / static_cast<double>(count));
  const double smoothing = tone.lowpass > 0 ? 1 - std::exp(-kTwoPi * tone.lowpass / kSampleRate) : 1.0;
  double hertz = tone.pitch;
  double filtered = 0;
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    double now_hertz = hertz;
    if (tone.vibrato_depth > 0) {
      const double seconds = static_cast<double>(i) / kSampleRate;
      now_hertz *= std::exp2(tone.vibrato_depth / 12.0 * std::sin(kTwoPi * tone.vibrato_speed * seconds));
    }
    double value = oscillator.Step(now_hertz);
    if (tone.noise > 0) value += tone.noise * (oscillator.WhiteNoise() - value);
    filtered += smoothing * (value - filtered);
    samples[first + i] += static_cast<float>(filtered * envelope.At(static_cast<double>(i)) * tone.volume);
    hertz *= slide_ratio;
  }
}

}  // namespace

std::vector<float> Synthesize(const SoundDescription& sound) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(sound.Length() * kSampleRate)), 0.0F);
  std::uint32_t seed = 1;
  for (const Tone& tone : sound.tones) AddTone(tone, seed++, samples);
  return samples;
}

}  // namespace tarvolix
