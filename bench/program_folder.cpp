/*
 * Creates a fresh folder under the temporary directory; mkdtemp replaces the six X's after the
 * prefix, and any failure exits with status 2.
 */
#include "bench/program_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvolix {

std::filesystem::path MakeProgramFolder(const char* prefix) {
  std::string name = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp rewrites the X's in place, so the string's own buffer is passed.
  if (mkdtemp(name.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  return name;
}

}  // namespace tarvolix
