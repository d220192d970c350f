/*
 * Hit tests for the ship, its shot and its bomb: rectangle tests against the targets in the object
 * lists, and pixel tests against what is already drawn on the canvas. CollSpriHitList goes through
 * the six lists slot by slot and stops at the first hit. It then scores the hit, refuels for a
 * tank and starts the explosion. CollFire and Collision read canvas colours, so their answers
 * depend on what was drawn earlier in the frame.
 */
#include "play/hit_tests.h"

#include <array>

namespace tarvolix {

namespace {

constexpr int kBoxOffsetX = 8;
constexpr int kBoxOffsetY = 16;
constexpr int kBoxSize = 16;
constexpr int kSquareSize = 2;
constexpr int kShipWidth = 32;
constexpr int kRowAboveShip = 8;
constexpr int kRowBelowShip = 20;

// Floor(100 r) runs from 0 to 99, so the points are 10 to 1000 in steps of 10; r = 0.437 gives (43
// + 1) × 10 = 440.
std::int32_t MysteryPoints(RandomSource& random) { return 10 * (Floor(100 * random.Next()) + 1); }

// Points (and fuel) for the member of list `list_index` just hit, in CollSpri's list order.
void Score(GameState& state, RandomSource& random, int list_index) {
  switch (list_index) {
    case 0: state.Score += kFlyRocketPoints; break;
    case 1: state.Score += kGroundRocketPoints; break;
    case 2:
      state.Score += kFuelTankPoints;
      AddFuel(state, kFuelTankRefill);
      break;
    case 3: state.Score += kDomePoints; break;
    case 4: state.Score += MysteryPoints(random); break;
    default: state.Score += kSaucerPoints; break;
  }
}

bool SolidAt(const Canvas& canvas, int x, int y) {
  return IsSolid(canvas.Point(static_cast<float>(x), static_cast<float>(y)));
}

}  // namespace

Flag HitObj(ObjList& list, int slot, std::int16_t ScrollPos, const Rect& square) {
  GroundObj& member = list[slot];
  if (member.Active == 0) return kFalse;
  // The box covers the middle of the 32 x 32 picture, 8 pixels in and 16 down: X 500 at ScrollPos
  // 450 gives left 58.
  const int left = member.X - ScrollPos + kBoxOffsetX;
  const int top = member.Y + kBoxOffsetY;
  if (!IntersectRect(square, Rect{left, top, left + kBoxSize, top + kBoxSize})) return kFalse;
  member.Active = kFalse;
  return kTrue;
}

Flag CollSpri(GameState& state, RandomSource& random, std::int16_t x, std::int16_t y, std::int16_t T2) {
  return ToFlag(CollSpriHitList(state, random, x, y, T2) != HitList::kNone);
}

HitList CollSpriHitList(GameState& state, RandomSource& random, std::int16_t x, std::int16_t y, std::int16_t T2) {
  const Rect square{x, y, x + kSquareSize, y + kSquareSize};
  BaseLib& t = state.Tables;
  const std::array<ObjList*, 6> lists = {&t.FlyRockets, &t.GroundRockets, &t.FuelTanks,
                                         &t.Domes,      &t.Mysteries,     &t.Saucers};
  // The slot is the outer loop, so a square meeting two targets picks the lower slot first and
  // then the earlier list.
  for (int slot = 0; slot < kListSlots; ++slot) {
    for (int i = 0; i < static_cast<int>(lists.size()); ++i) {
      if (HitObj(*lists[i], slot, T2, square) == 0) continue;
      Score(state, random, i);
      const GroundObj& hit = (*lists[i])[slot];
      // Converts the world column to a screen column with the same scroll T2 that the hit test
      // used.
      RestartExplosion(state, static_cast<std::int16_t>(hit.X - T2), hit.Y);
      // HitList numbers its lists from 1 because kNone is 0.
      return static_cast<HitList>(i + 1);
    }
  }
  return HitList::kNone;
}

Flag CollFire(const Canvas& canvas, std::int16_t x, std::int16_t y) {
  const bool solid =
      SolidAt(canvas, x, y) || SolidAt(canvas, x + 1, y) || SolidAt(canvas, x + 1, y + 1) || SolidAt(canvas, x, y + 1);
  return ToFlag(solid);
}

Flag Collision(const Canvas& canvas, std::int16_t x, std::int16_t y) {
  // Only rows y + 8 and y + 20 are read, 32 pixels across; the rows between them are not tested.
  for (int i = 0; i < kShipWidth; ++i) {
    if (SolidAt(canvas, x + i, y + kRowAboveShip)) return kTrue;
    if (SolidAt(canvas, x + i, y + kRowBelowShip)) return kTrue;
  }
  return kFalse;
}

}  // namespace tarvolix
