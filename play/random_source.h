#pragma once

#include <cstdint>

namespace tarvolix {

// The game's one pseudo-random source of draws uniform in [0, 1), reseeded
// from the clock at every level start (xoshiro256** seeded through splitmix64).
class RandomSource {
 public:
  void Reseed(double seconds_since_midnight);
  void Seed(std::uint64_t seed);
  double Next();

 private:
  std::uint64_t NextBits();
  std::uint64_t state_[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 1};
};

}  // namespace tarvolix
