/*
 * Flushes all output streams before _Exit, which runs no atexit handlers and need not flush.
 */
#include "game/base/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace tarvolix {

void EndProgramNow() { EndProgramWithStatus(0); }

void EndProgramWithStatus(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tarvolix
