#pragma once

#include <array>
#include <cstdint>

#include "play/number_rules.h"

namespace tarvolix {

constexpr int kMapLastColumn = 10000;
constexpr int kMapColumns = kMapLastColumn + 1;
constexpr int kListSlots = 16;
constexpr int kStarCount = 101;
constexpr std::int32_t kNearWhite = 0xFFFFFE;
constexpr float kFullTank = 300;
// The screen row of the ground's top where its height is 0; height h tops out at row 300 - h.
constexpr int kGroundZeroRow = 300;

// Rows of the level map.
enum MapRow : int { kHeightRow = 0, kKindRow = 1, kPlacedRow = 2 };

// One target on the ground; X is its world column, Y the screen row of the top of its picture.
struct GroundObj {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  Flag Active = kFalse;
};

using ObjList = std::array<GroundObj, kListSlots>;
using MapColumn = std::array<std::int16_t, 3>;

// The module-wide tables: the level map and the six lists of ground objects,
// declared in this order.
struct BaseLib {
  std::array<MapColumn, kMapColumns> LevelMap{};
  ObjList FlyRockets{};
  ObjList GroundRockets{};
  ObjList FuelTanks{};
  ObjList Domes{};
  ObjList Mysteries{};
  ObjList Saucers{};
};

// The whole state of the game: fixed size, allocated once, every value 0 at start.
struct GameState {
  // Held-key flags.
  Flag LeftHeld = kFalse;
  Flag RightHeld = kFalse;
  Flag UpHeld = kFalse;
  Flag DownHeld = kFalse;
  Flag FireHeld = kFalse;
  Flag BombHeld = kFalse;

  // The ship, its shot and its bomb.
  float ShipX = 0;
  float ShipY = 0;
  Flag ShipHit = kFalse;
  float HitTimer = 0;
  Flag GameEnded = kFalse;
  Flag ShotActive = kFalse;
  Flag BombActive = kFalse;
  std::int16_t ShotX = 0;
  std::int16_t ShotY = 0;
  std::int16_t BombX = 0;
  std::int16_t BombY = 0;
  std::int16_t BombTicks = 0;

  // Progress of the game.
  std::int16_t ScrollPos = 0;
  std::int32_t Score = 0;
  float Fuel = 0;
  std::int16_t Lives = 0;
  std::array<std::int32_t, 2> StarColors{};
  std::int16_t Level = 0;
  std::array<std::int32_t, 10> HiScores{};

  // Kept between calls of the starfield, the explosion and the game-over wait.
  float StarClock = 0;
  std::array<std::int16_t, kStarCount> StarX{};
  std::array<std::int16_t, kStarCount> StarY{};
  std::int16_t StarPeriod = 0;
  float ExplPhase = 0;
  std::int16_t ExplX = 0;
  std::int16_t ExplY = 0;
  float WaitStart = 0;

  BaseLib Tables;
};

// Sets the explosion to start at (x, y); the frame tick advances it.
void RestartExplosion(GameState& state, std::int16_t x, std::int16_t y);

// "Play": the new-game values, up to (not including) making level 0.
void NewGameReset(GameState& state);

// The head of every level start after the reseed: scroll, explosion, map,
// held keys and list slots back to their start.
void LevelReset(GameState& state);

// A destroyed ship returns at (50, 50) with a full tank.
void Respawn(GameState& state);

// Adds fuel; the tank never holds more than a full tank.
void AddFuel(GameState& state, double amount);

}  // namespace tarvolix
