/*
 * Checks which GameState fields StateDigest depends on. Each case changes one field of a fixed,
 * played-looking state. The digest must change exactly when that field is one the game's inputs
 * decide, and must stay put for held keys, wait clocks, rankings and the leftovers in free slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "play/state_digest.h"

namespace tarvolix {

namespace {

// A state as a game leaves it, with a live target in each list.
GameState Played() {
  GameState s;
  s.ShipX = 50;
  s.Score = 1230;
  s.Fuel = 212.4F;
  s.Lives = 2;
  s.Level = 3;
  s.StarPeriod = 100;
  s.Tables.LevelMap[5000] = {120, 2, 1};
  s.Tables.FuelTanks[3] = {5200, 140, kTrue};
  // Inactive, so its X is a free slot's old place, which the last case changes.
  s.Tables.Domes[0] = {5100, 90, kFalse};
  return s;
}

}  // namespace

TEST(StateDigestTest, WhatTheInputsDecideChangesItAndNothingElseDoes) {
  const struct {
    const char* what;
    std::function<void(GameState&)> change;
    bool counts;
  } cases[] = {
      {"the ship's place", [](GameState& s) { s.ShipY += 2; }, true},
      {"the score", [](GameState& s) { s.Score += 10; }, true},
      {"the fuel, by a step of a single", [](GameState& s) { s.Fuel = std::nextafter(s.Fuel, 0.0F); }, true},
      {"the level", [](GameState& s) { ++s.Level; }, true},
      {"the bomb's ticks", [](GameState& s) { s.BombTicks = 4; }, true},
      {"the last star", [](GameState& s) { s.StarY[kStarCount - 1] = 7; }, true},
      {"the explosion", [](GameState& s) { s.ExplPhase = 0.5F; }, true},
      {"the map's last column", [](GameState& s) { s.Tables.LevelMap[kMapLastColumn][kPlacedRow] = 1; }, true},
      {"a live target's place", [](GameState& s) { s.Tables.FuelTanks[3].Y = 141; }, true},
      {"a target freed", [](GameState& s) { s.Tables.FuelTanks[3].Active = kFalse; }, true},
      {"a held key", [](GameState& s) { s.FireHeld = kTrue; }, false},
      {"the clock of the GAME OVER wait", [](GameState& s) { s.WaitStart = 43200.5F; }, false},
      {"the ranking", [](GameState& s) { s.HiScores[0] = 99999; }, false},
      {"a free slot's old place", [](GameState& s) { s.Tables.Domes[0].X = 17; }, false},
  };
  // Played() is rebuilt for each case, so the changes never add up.
  const std::uint64_t before = StateDigest(Played());
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    GameState changed = Played();
    entry.change(changed);
    // Checked both ways: a counted change must move the digest, and an uncounted one must not. The
    // nextafter case moves the fuel by the smallest float step, so the digest cannot round the
    // fuel.
    EXPECT_EQ(StateDigest(changed) != before, entry.counts);
  }
}

}  // namespace tarvolix
