/*
 * Keeps ten scores best first: FindPlace picks where a score goes, InsertAt shifts the lower ones
 * down, and the text helpers format them.
 */
#include "scores/hi_score_table.h"

namespace tarvolix {

std::optional<int> FindPlace(const HiScoreTable& table, std::int32_t score) {
  for (int place = 0; place < kHiScoreCount; ++place) {
    // The strict comparison puts a new score below its equals: {5000,3000,2000,…} and 3000 give
    // place 2.
    if (table[place] < score) return place;
  }
  return std::nullopt;
}

void InsertAt(HiScoreTable& table, int place, std::int32_t score) {
  // Copies from the bottom up so each entry moves before it is overwritten.
  for (int j = kHiScoreCount - 1; j > place; --j) table[j] = table[j - 1];
  table[place] = score;
}

std::string NewHighScoreText(int place, std::int32_t score) {
  return "New High Score. - POS: " + std::to_string(place + 1) + " - " + std::to_string(score);
}

std::string ScoreLabelText(std::int32_t score) { return std::to_string(score); }

}  // namespace tarvolix
