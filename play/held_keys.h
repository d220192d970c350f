#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "play/game_state.h"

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

// The six things a player holds down: four directions, fire and bomb.
enum class Control : std::uint8_t { kLeft, kRight, kUp, kDown, kFire, kBomb };
inline constexpr std::size_t kControlCount = 6;

constexpr std::size_t IndexOf(Control control) { return static_cast<std::size_t>(control); }

// The held controls a tick reads, one bit each in the order of Control:
// left, right, up, down, fire, bomb.
using HeldBits = std::uint8_t;
constexpr HeldBits kHeldBitsMask = (1U << kControlCount) - 1;

// What holds a control down on the keyboard, and the flag of the game state
// that the tick reads for it.
struct HeldKey {
  Control control;
  int key_code;
  Flag GameState::*flag;
};

// The one table of the held controls, in the order of Control.
inline constexpr std::array<HeldKey, kControlCount> kHeldKeys{{
    {Control::kLeft, kKeyLeft, &GameState::LeftHeld},
    {Control::kRight, kKeyRight, &GameState::RightHeld},
    {Control::kUp, kKeyUp, &GameState::UpHeld},
    {Control::kDown, kKeyDown, &GameState::DownHeld},
    {Control::kFire, kKeyZ, &GameState::FireHeld},
    {Control::kBomb, kKeyX, &GameState::BombHeld},
}};

// The control a key code holds, or none.
std::optional<Control> ControlOfKey(int key_code);

// The held-key flag of a control.
inline Flag& HeldFlag(GameState& state, Control control) { return state.*kHeldKeys[IndexOf(control)].flag; }

// Clears all six held-key flags.
void ReleaseAllKeys(GameState& state);

// The six flags as a recording keeps them, bit i for control i, and back
// (a set bit holds its flag at -1).
HeldBits HeldBitsOf(const GameState& state);
void HoldBits(GameState& state, HeldBits bits);

}  // namespace tarvolix
