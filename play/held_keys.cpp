/*
 * Turns key codes into controls, and held flags into a bit mask and back. Every function walks
 * kHeldKeys, and the static_assert makes sure entry i belongs to control i.
 */
#include "play/held_keys.h"

namespace tarvolix {

namespace {

constexpr bool TableFollowsControlOrder() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (IndexOf(kHeldKeys[i].control) != i) return false;
  }
  return true;
}
static_assert(TableFollowsControlOrder(), "kHeldKeys is indexed by Control");

}  // namespace

std::optional<Control> ControlOfKey(int key_code) {
  for (const HeldKey& key : kHeldKeys) {
    if (key.key_code == key_code) return key.control;
  }
  return std::nullopt;
}

void ReleaseAllKeys(GameState& state) {
  for (const HeldKey& key : kHeldKeys) state.*key.flag = kFalse;
}

HeldBits HeldBitsOf(const GameState& state) {
  HeldBits bits = 0;
  for (std::size_t i = 0; i < kControlCount; ++i) {
    // Example: left and fire held give bits 1 | 16 = 0x11.
    if (state.*kHeldKeys[i].flag != 0) bits = static_cast<HeldBits>(bits | (1U << i));
  }
  return bits;
}

void HoldBits(GameState& state, HeldBits bits) {
  // Every flag is written: a set bit gives -1 and a clear bit gives 0; bits above the sixth are
  // ignored.
  for (std::size_t i = 0; i < kControlCount; ++i) state.*kHeldKeys[i].flag = ToFlag((bits & (1U << i)) != 0);
}

}  // namespace tarvolix
