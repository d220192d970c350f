#pragma once

#include <cmath>
#include <cstdint>

namespace tarvolix {

// Flags are 16-bit: -1 for true, 0 for false; any non-zero value tests true.
using Flag = std::int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

constexpr Flag ToFlag(bool value) { return value ? kTrue : kFalse; }

// Converting a fractional value to a whole number rounds to the nearest,
// halves to the even neighbour (10.5 -> 10, 11.5 -> 12), whatever the FPU mode.
constexpr std::int32_t RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  auto whole = static_cast<std::int32_t>(lower);
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return (whole % 2 == 0) ? whole : whole + 1;
}

constexpr std::int16_t RoundToInt16(double value) { return static_cast<std::int16_t>(RoundHalfEven(value)); }

// The largest whole number not above the value.
inline std::int32_t Floor(double value) { return static_cast<std::int32_t>(std::floor(value)); }

// Singles changed by a fractional constant are summed in double precision and
// rounded to single precision only when stored: that is what makes HitTimer
// reach 2 on its 20th step and Fuel reach 0 on the 1501st.
constexpr void AddToSingle(float& single, double amount) {
  single = static_cast<float>(static_cast<double>(single) + amount);
}

}  // namespace tarvolix
