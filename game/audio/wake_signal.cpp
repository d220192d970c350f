#include "game/audio/wake_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace tarvolix {

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (fd_ < 0) throw std::runtime_error("no eventfd for the sound");
}

WakeSignal::~WakeSignal() { close(fd_); }

void WakeSignal::Raise() {
  const std::uint64_t one = 1;
  // Only a counter at its very end would refuse, and that is still raised.
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

bool WakeSignal::Take() {
  std::uint64_t count = 0;
  return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
}

}  // namespace tarvolix
