#pragma once

namespace tarvolix {

// Wakes a thread that sleeps in poll(): an eventfd. Raising it is one
// non-blocking write from any thread and never waits for the sleeper.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();

  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void Raise();
  // The sleeper's side: true when it was raised since the last Take.
  bool Take();
  // Readable while raised: for poll(), a QSocketNotifier or a main loop.
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace tarvolix
