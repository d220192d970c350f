#pragma once

#include "play/pixel_image.h"
#include "play/typeface.h"
#include "replay/replay.h"

namespace tarvolix::bench {

// A real game, recorded headless as the window records one, for the video's
// benchmarks: the first level flown high on the right, shooting, to its base,
// then the next ones the same way, bombing too, until the last life is lost:
// about a minute and a half of play, level-end message and GAME OVER wait
// included. Nothing in it is set by hand, so it plays back to its recorded end.
Replay PlayedGame(const Typeface& typeface, const PixelImage& sheet);

}  // namespace tarvolix::bench
