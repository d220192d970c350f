#pragma once

#include "play/canvas.h"
#include "play/game_state.h"
#include "play/random_source.h"
#include "play/rect.h"

namespace tarvolix {

constexpr std::int32_t kFlyRocketPoints = 80;
constexpr std::int32_t kGroundRocketPoints = 50;
constexpr std::int32_t kFuelTankPoints = 150;
constexpr std::int32_t kDomePoints = 800;
constexpr std::int32_t kSaucerPoints = 100;
constexpr double kFuelTankRefill = 20;

// Black (the background and dark stars) and the near-white of the bright stars
// are empty space; every other colour, and anything off the canvas, is solid.
constexpr bool IsSolid(Colour colour) { return colour != kBlack && colour != kNearWhite; }

// Frees the member in the slot when it is live and its 16 x 16 box meets the square.
Flag HitObj(ObjList& list, int slot, std::int16_t ScrollPos, const Rect& square);

// Tests the 2 x 2 square of a shot or bomb at (x, y) against every live target:
// the first one hit is freed and scored, and the explosion starts where it stood.
Flag CollSpri(GameState& state, RandomSource& random, std::int16_t x, std::int16_t y, std::int16_t T2);

// The list of the target a shot or bomb hit, in CollSpri's list order.
enum class HitList { kNone, kFlyRockets, kGroundRockets, kFuelTanks, kDomes, kMysteries, kSaucers };

// CollSpri, telling which list the target it hit came from (kNone: no hit).
HitList CollSpriHitList(GameState& state, RandomSource& random, std::int16_t x, std::int16_t y, std::int16_t T2);

// Whether any of the four pixels of the square at (x, y) is solid.
Flag CollFire(const Canvas& canvas, std::int16_t x, std::int16_t y);

// Whether the ship at (x, y) touches something solid on the rows just above
// and just below its picture.
Flag Collision(const Canvas& canvas, std::int16_t x, std::int16_t y);

}  // namespace tarvolix
