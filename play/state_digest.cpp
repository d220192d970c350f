#include "play/state_digest.h"

#include <bit>
#include <type_traits>

namespace tarvolix {

namespace {

constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;

class Fnv1a {
 public:
  // Integers byte by byte from the lowest, floats by their bits: the same
  // digest on every machine.
  template <typename T>
  void Add(T value) {
    if constexpr (std::is_same_v<T, float>) {
      Add(std::bit_cast<std::uint32_t>(value));
    } else {
      auto bits = static_cast<std::make_unsigned_t<T>>(value);
      for (std::size_t i = 0; i < sizeof(T); ++i) {
        hash_ = (hash_ ^ (bits & 0xFFU)) * kFnvPrime;
        bits = static_cast<decltype(bits)>(bits >> 8);
      }
    }
  }
  template <typename T, std::size_t N>
  void Add(const std::array<T, N>& values) {
    for (const T& value : values) Add(value);
  }
  std::uint64_t Result() const { return hash_; }

 private:
  std::uint64_t hash_ = kFnvOffset;
};

// A free slot keeps the place of whatever it last held, from this game or an
// earlier one, and nothing ever reads it: only a live target's place counts.
void AddList(Fnv1a& digest, const ObjList& list) {
  for (const GroundObj& slot : list) {
    digest.Add(slot.Active);
    if (slot.Active == 0) continue;
    digest.Add(slot.X);
    digest.Add(slot.Y);
  }
}

}  // namespace

std::uint64_t StateDigest(const GameState& s) {
  Fnv1a d;
  d.Add(s.ShipX);
  d.Add(s.ShipY);
  d.Add(s.ShipHit);
  d.Add(s.HitTimer);
  d.Add(s.GameEnded);
  d.Add(s.ShotActive);
  d.Add(s.BombActive);
  d.Add(s.ShotX);
  d.Add(s.ShotY);
  d.Add(s.BombX);
  d.Add(s.BombY);
  d.Add(s.BombTicks);
  d.Add(s.ScrollPos);
  d.Add(s.Score);
  d.Add(s.Fuel);
  d.Add(s.Lives);
  d.Add(s.StarColors);
  d.Add(s.Level);
  d.Add(s.StarClock);
  d.Add(s.StarX);
  d.Add(s.StarY);
  d.Add(s.StarPeriod);
  d.Add(s.ExplPhase);
  d.Add(s.ExplX);
  d.Add(s.ExplY);
  for (const MapColumn& column : s.Tables.LevelMap) d.Add(column);
  const BaseLib& t = s.Tables;
  for (const ObjList* list : {&t.FlyRockets, &t.GroundRockets, &t.FuelTanks, &t.Domes, &t.Mysteries, &t.Saucers}) {
    AddList(d, *list);
  }
  return d.Result();
}

}  // namespace tarvolix
