#pragma once

#include <string>

namespace tarvolix {

// The font file the canvas prints with: bold Tahoma, or the face the system's
// font configuration offers in its place (DejaVu Sans Bold on Debian). Throws
// std::runtime_error naming what is missing.
std::string FindCanvasFontFile();

}  // namespace tarvolix
