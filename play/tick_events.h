#pragma once

#include <cstdint>

namespace tarvolix {

// What happened in a frame tick that the player should hear about. The game
// only reports them; the window turns them into sounds.
enum class TickEvent : std::uint8_t {
  kShotFired,
  kBombReleased,
  kRocketDestroyed,  // a rising or a standing rocket
  kFuelTankDestroyed,
  kDomeDestroyed,
  kMysteryDestroyed,
  kShipDestroyed,  // crashed or out of fuel
  kFuelLow,
  kBaseReached,
  kGameOver,
};

constexpr int kTickEventCount = static_cast<int>(TickEvent::kGameOver) + 1;

// The events of one tick: a set of bits, fixed size, no allocation.
class TickEvents {
 public:
  void Add(TickEvent event) { bits_ = static_cast<std::uint16_t>(bits_ | Bit(event)); }
  bool Has(TickEvent event) const { return (bits_ & Bit(event)) != 0; }
  bool Empty() const { return bits_ == 0; }
  void Clear() { bits_ = 0; }

  bool operator==(const TickEvents&) const = default;

 private:
  static constexpr std::uint16_t Bit(TickEvent event) {
    return static_cast<std::uint16_t>(1U << static_cast<unsigned>(event));
  }

  std::uint16_t bits_ = 0;
};

}  // namespace tarvolix
