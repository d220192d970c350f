/*
 * Sorts level-map kinds into the target lists and fills list slots as map columns come into view.
 * Each frame it draws the live targets and frees those that have left the screen. AddObj marks the
 * map column as placed. DrawObjs and RiseRockets free slots by screen position, so slots are used
 * again.
 */
#include "play/ground_objects.h"

#include "play/sprite.h"

namespace tarvolix {

// Kind 5 and any other value go to GroundRockets; Saucers is never chosen here.
ObjList& ListForKind(BaseLib& tables, std::int16_t kind) {
  switch (kind) {
    case 1: return tables.FlyRockets;
    case 2: return tables.FuelTanks;
    case 3: return tables.Domes;
    case 4: return tables.Mysteries;
    default: return tables.GroundRockets;
  }
}

void AddObj(ObjList& list, BaseLib& tables, std::int16_t x, std::int16_t ScrollPos) {
  for (GroundObj& slot : list) {
    if (slot.Active != 0) continue;
    // Screen column x becomes a world column, e.g. x 640 at ScrollPos 100 gives column 740.
    const int c = x + ScrollPos;
    MapColumn& column = tables.LevelMap[c];
    slot.X = static_cast<std::int16_t>(c);
    // The 32-pixel picture stands on the ground top: height 40 gives row 300 - 40 - 32 = 228.
    slot.Y = static_cast<std::int16_t>(kGroundZeroRow - column[kHeightRow] - kSpriteSize);
    slot.Active = kTrue;
    column[kPlacedRow] = 1;
    return;
  }
}

void DrawObjs(Canvas& canvas, const PixelImage& sheet, ObjList& list, int frame, std::int16_t ScrollPos) {
  for (GroundObj& slot : list) {
    if (slot.Active == 0) continue;
    const int screen_x = slot.X - ScrollPos;
    Sprite(canvas, sheet, static_cast<float>(screen_x), slot.Y, frame);
    // The member is drawn once more before it is freed, so a target is freed on the first frame
    // its left edge is past column 0.
    if (screen_x < 0) slot.Active = kFalse;
  }
}

void RiseRockets(Canvas& canvas, const PixelImage& sheet, ObjList& FlyRockets, std::int16_t ScrollPos) {
  for (GroundObj& slot : FlyRockets) {
    if (slot.Active == 0) continue;
    const int screen_x = slot.X - ScrollPos;
    Sprite(canvas, sheet, static_cast<float>(screen_x), slot.Y, kFrameFlyRocket);
    slot.Y = static_cast<std::int16_t>(slot.Y - 1);
    // Freed once Y reaches -32, when the whole picture is above the top row.
    if (slot.Y <= -kSpriteSize || screen_x < 0) slot.Active = kFalse;
  }
}

}  // namespace tarvolix
