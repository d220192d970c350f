/*
 * Gives each place, best first, one untaken found replay of the same score, choosing with Sooner;
 * the taken flags keep each replay to one place.
 */
#include "scores/replay_matching.h"

#include <vector>

namespace tarvolix {

namespace {

// Whether the replay a should have the place rather than b, both of its score.
bool Sooner(const FoundReplay& a, const FoundReplay& b, int place) {
  // A replay named for any place beats one without such a name. Next the older date wins, and at
  // equal dates the one named for this place wins.
  if (a.named_place.has_value() != b.named_place.has_value()) return a.named_place.has_value();
  if (a.game.date != b.game.date) return a.game.date < b.game.date;
  return a.named_place == place && b.named_place != place;
}

}  // namespace

PlaceReplays MatchToPlaces(const HiScoreTable& ranking, std::span<const FoundReplay> found) {
  PlaceReplays matched{};
  std::vector<bool> taken(found.size(), false);
  for (int place = 0; place < kHiScoreCount; ++place) {
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (taken[i] || found[i].game.score != ranking[place]) continue;
      // Sooner is strict, so on a tie the earlier index stays chosen.
      if (!chosen || Sooner(found[i], found[*chosen], place)) chosen = i;
    }
    if (chosen) taken[*chosen] = true;
    matched[place] = chosen;
  }
  return matched;
}

}  // namespace tarvolix
