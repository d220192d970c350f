#include "held_keys.h"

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

}  // namespace tarvolix
