#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvolix {

constexpr int kHiScoreCount = 10;
constexpr std::int32_t kDefaultHiScore = 1000;

// The ten best scores, best first (index 0 holds the best).
using HiScoreTable = std::array<std::int32_t, kHiScoreCount>;

// The first place (0 to 9) whose entry is strictly below the score; none when
// the score does not beat the tenth entry. Equal scores go below.
std::optional<int> FindPlace(const HiScoreTable& table, std::int32_t score);

// Moves the entries from the place down by one (the tenth is lost) and stores the score there.
void InsertAt(HiScoreTable& table, int place, std::int32_t score);

// "New High Score. - POS: 3 - 12500" for place index 2 with 12500 points.
std::string NewHighScoreText(int place, std::int32_t score);

// A ranking label's text: plain decimal, a leading minus for a negative score.
std::string ScoreLabelText(std::int32_t score);

}  // namespace tarvolix
