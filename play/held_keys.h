#pragma once

#include "game_state.h"

namespace tarvolix {

// The key codes the game answers to.
enum KeyCode : int {
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyX = 88,
  kKeyZ = 90,
};

// A key press sets the matching held-key flag, a release clears it; any other code does nothing.
void Form_KeyDown(GameState& state, int key_code);
void Form_KeyUp(GameState& state, int key_code);

// Clears all six held-key flags.
void ReleaseAllKeys(GameState& state);

}  // namespace tarvolix
