#pragma once

#include <functional>

namespace tarvolix {

// "End the program now": no further handler runs and nothing is saved.
// The window calls it through this seam so tests can watch it instead.
using EndProgram = std::function<void()>;

// Flushes the standard streams and leaves the process with status 0 at once,
// skipping destructors and every pending event.
[[noreturn]] void EndProgramNow();
// The same with the status given.
[[noreturn]] void EndProgramWithStatus(int status);

}  // namespace tarvolix
