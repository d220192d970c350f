#pragma once

#include "play/pixel_image.h"
#include "replay/replay.h"

namespace tarvolix::testing {

// A short game recorded without a window: a dive that shoots and bombs, to
// GAME OVER in about ten seconds of play, without reaching a base.
Replay ShortReplay(const PixelImage& sheet);

}  // namespace tarvolix::testing
