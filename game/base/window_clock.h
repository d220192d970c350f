#pragma once

#include <QElapsedTimer>

class QEventLoop;

namespace tarvolix {

// The time the window's games read and wait on: the clock of the day, a
// monotonic clock, and waits timed by it. The program runs on the system's
// clocks; a test gives the window a clock it moves on itself, so that the
// game's waits take no real time there.
class WindowClock {
 public:
  virtual ~WindowClock() = default;

  // Seconds since midnight, with fractions; may jump when the clock is set.
  virtual double SecondsSinceMidnight() = 0;
  // Seconds from a fixed moment, never set back.
  virtual double MonotonicSeconds() = 0;
  // Runs the loop until the seconds given have passed on this clock, or
  // until it is told to quit.
  virtual void RunFor(QEventLoop& loop, double seconds) = 0;
};

// The system's clocks: the wall clock of the day and the monotonic clock
// from the moment this is made; a wait is a precise timer.
class SystemClock final : public WindowClock {
 public:
  SystemClock();

  double SecondsSinceMidnight() override;
  double MonotonicSeconds() override;
  void RunFor(QEventLoop& loop, double seconds) override;

 private:
  QElapsedTimer since_made_;
};

}  // namespace tarvolix
