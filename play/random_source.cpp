/*
 * A xoshiro256** generator. Reseed uses the bits of the clock value as a 64-bit seed, Seed spreads
 * that seed through splitmix64 into the four state words, and Next turns the top 53 bits of each
 * output into a draw in [0, 1).
 */
#include "play/random_source.h"

#include <bit>

namespace tarvolix {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

// The raw bit pattern is used, so clock values that differ even in the last fraction bit give
// different seeds.
void RandomSource::Reseed(double seconds_since_midnight) { Seed(std::bit_cast<std::uint64_t>(seconds_since_midnight)); }

void RandomSource::Seed(std::uint64_t seed) {
  // The seed advances on each call, so the four words differ.
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomSource::NextBits() {
  // The output comes from the state before it is updated.
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

double RandomSource::Next() {
  // The top 53 bits give every double in [0, 1) on a 2^-53 grid.
  return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

}  // namespace tarvolix
