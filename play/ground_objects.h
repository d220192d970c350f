#pragma once

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/pixel_image.h"

namespace tarvolix {

// Sprite frames of the sheet.
enum SpriteFrame : int {
  kFrameShip = 0,
  kFrameGroundRocket = 1,
  kFrameFlyRocket = 2,
  kFrameSaucer = 3,
  kFrameFuelTank = 4,
  kFrameDome = 5,
  kFrameMystery = 6,
  kFrameExplosion = 7,
};

// The list that holds targets of a map kind (1 to 5).
ObjList& ListForKind(BaseLib& tables, std::int16_t kind);

// Puts the target standing at world column x + ScrollPos into the first free
// slot of its list; with no slot free nothing changes and the column stays unplaced.
void AddObj(ObjList& list, BaseLib& tables, std::int16_t x, std::int16_t ScrollPos);

// Draws the live members with the frame and frees those that have passed the left edge.
void DrawObjs(Canvas& canvas, const PixelImage& sheet, ObjList& list, int frame, std::int16_t ScrollPos);

// The rockets that take off: drawn, raised one pixel, freed once gone.
void RiseRockets(Canvas& canvas, const PixelImage& sheet, ObjList& FlyRockets, std::int16_t ScrollPos);

}  // namespace tarvolix
