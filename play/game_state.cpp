/*
 * Resets and adjusts the shared GameState at three points of a run: a new game, each level start
 * and a lost ship. NewGameReset sets the ship, score, fuel, lives and level. LevelReset clears the
 * map, explosion, held keys and target slots before a landscape is generated. Respawn puts back
 * only the ship and its fuel; AddFuel caps the tank.
 */
#include "play/game_state.h"

#include "play/held_keys.h"

namespace tarvolix {

namespace {

constexpr float kShipStartX = 50;
constexpr float kShipStartY = 50;
constexpr std::int16_t kStartLives = 3;
// Parks the explosion at (-100, -100), further off than the 32-pixel margin Sprite keeps, so
// nothing of it is drawn.
constexpr std::int16_t kOffCanvas = -100;

// Only the flag is cleared; X and Y keep their old values.
void FreeAllSlots(ObjList& list) {
  for (GroundObj& slot : list) slot.Active = kFalse;
}

}  // namespace

void RestartExplosion(GameState& state, std::int16_t x, std::int16_t y) {
  state.ExplX = x;
  state.ExplY = y;
  state.ExplPhase = 0;
}

void NewGameReset(GameState& state) {
  state.ShipX = kShipStartX;
  state.ShipY = kShipStartY;
  state.Score = 0;
  state.Fuel = kFullTank;
  state.Lives = kStartLives;
  state.ShipHit = kFalse;
  state.HitTimer = 0;
  state.GameEnded = kFalse;
  // Index 0 is a dark star and index 1 a lit one; PlaceStars picks between them with Floor(2 r).
  state.StarColors = {0, kNearWhite};
  RestartExplosion(state, kOffCanvas, kOffCanvas);
  state.Level = 0;
}

void LevelReset(GameState& state) {
  state.ScrollPos = 0;
  RestartExplosion(state, kOffCanvas, kOffCanvas);
  // Zeroing every row lets GenerateLandscape write only heights and the kinds it rolls, and lets
  // AddObj place each column's target again.
  for (MapColumn& column : state.Tables.LevelMap) column = {0, 0, 0};
  ReleaseAllKeys(state);
  BaseLib& t = state.Tables;
  for (ObjList* list : {&t.FlyRockets, &t.GroundRockets, &t.FuelTanks, &t.Domes, &t.Mysteries, &t.Saucers}) {
    FreeAllSlots(*list);
  }
}

void AddFuel(GameState& state, double amount) {
  AddToSingle(state.Fuel, amount);
  // The sum is taken in double before the clamp, e.g. 290 + 20 = 310, stored as 300.
  if (state.Fuel > kFullTank) state.Fuel = kFullTank;
}

// Score, lives, level and map are left as they are.
void Respawn(GameState& state) {
  state.HitTimer = 0;
  state.ShipHit = kFalse;
  state.ShipX = kShipStartX;
  state.ShipY = kShipStartY;
  state.Fuel = kFullTank;
}

}  // namespace tarvolix
