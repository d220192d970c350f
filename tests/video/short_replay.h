#pragma once

#include "play/pixel_image.h"
#include "replay/replay.h"

namespace tarvolix::testing {

// A short game recorded without a window: a dive that shoots and bombs, to
// GAME OVER in about ten seconds of play, without reaching a base.
Replay ShortReplay(const PixelImage& sheet);

// A game that reaches the first base, flying high and shooting (some 2500
// ticks), then dives to GAME OVER.
Replay ReplayAcrossALevelEnd(const PixelImage& sheet);

}  // namespace tarvolix::testing
