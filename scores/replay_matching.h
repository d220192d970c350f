#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "scores/hi_score_table.h"

namespace tarvolix {

// What a kept replay says of its game: its score and when it ended.
struct KeptGame {
  std::int32_t score = 0;
  std::int64_t date = 0;  // seconds since 1970-01-01 00:00 UTC
};

// A replay found on the shelf: its game, and the place whose name its file
// has (none for any other name).
struct FoundReplay {
  KeptGame game;
  std::optional<int> named_place;
};

// For each place of the ranking, the index of the found replay it has.
using PlaceReplays = std::array<std::optional<std::size_t>, kHiScoreCount>;

// Gives each place a replay of its score. The ranking stores nothing but the
// scores: a replay named for a place comes before one set aside or cut off on
// its way; among equal scores the older game ranks higher (a new score goes
// below those it equals), and at the same date the replay already named for
// the place keeps it, then the one found first. A replay goes to one place at
// most: one of a score the ranking does not hold, or one more of a score than
// it has places, goes to none.
PlaceReplays MatchToPlaces(const HiScoreTable& ranking, std::span<const FoundReplay> found);

}  // namespace tarvolix
