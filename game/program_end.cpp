/*
 * Ends the process at once: C output streams are flushed, and no destructors or exit handlers run.
 */
#include "program_end.h"

#include <cstdio>
#include <cstdlib>

namespace tarvolix {

void EndProgramNow() {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace tarvolix
