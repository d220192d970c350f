#include "held_keys.h"

namespace tarvolix {

namespace {

// The flag a key code drives, or none.
Flag* FlagFor(GameState& state, int key_code) {
  switch (key_code) {
    case kKeyLeft: return &state.LeftHeld;
    case kKeyRight: return &state.RightHeld;
    case kKeyUp: return &state.UpHeld;
    case kKeyDown: return &state.DownHeld;
    case kKeyZ: return &state.FireHeld;
    case kKeyX: return &state.BombHeld;
    default: return nullptr;
  }
}

void SetKey(GameState& state, int key_code, Flag value) {
  if (Flag* flag = FlagFor(state, key_code)) *flag = value;
}

}  // namespace

void Form_KeyDown(GameState& state, int key_code) { SetKey(state, key_code, kTrue); }

void Form_KeyUp(GameState& state, int key_code) { SetKey(state, key_code, kFalse); }

void ReleaseAllKeys(GameState& state) {
  state.LeftHeld = kFalse;
  state.RightHeld = kFalse;
  state.UpHeld = kFalse;
  state.DownHeld = kFalse;
  state.FireHeld = kFalse;
  state.BombHeld = kFalse;
}

}  // namespace tarvolix
