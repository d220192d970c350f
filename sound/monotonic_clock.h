#pragma once

#include <chrono>

namespace tarvolix {

// Where the sound reads the time: the system's monotonic clock, which never
// jumps with the wall clock, or a test's own. Reading it neither allocates
// nor waits (the monotonic clock is read without a system call on Linux).
class MonotonicClock {
  static_assert(std::chrono::steady_clock::is_steady, "the sound's clock never goes back");

 public:
  using time_point = std::chrono::steady_clock::time_point;

  MonotonicClock() = default;
  virtual ~MonotonicClock() = default;
  MonotonicClock(const MonotonicClock&) = delete;
  MonotonicClock& operator=(const MonotonicClock&) = delete;

  virtual time_point Now() const noexcept { return std::chrono::steady_clock::now(); }

  // The system's, shared by every mixer that is given no other.
  static const MonotonicClock& System() noexcept {
    static const MonotonicClock clock;
    return clock;
  }
};

}  // namespace tarvolix
