/*
 * Helpers for the window tests. RankingBytes turns a score table into the ranking file's bytes,
 * and LoseTheLastLifeInTheNextTick primes a state to end the game. WindowTest builds a frmMain
 * over the temporary folder, store, settings and manual clock, can open it over a fresh ranking,
 * and presses Play.
 */
#include "tests/game/window_fixture.h"

#include <QPushButton>
#include <QTest>

#include "game/menu/menu_panel.h"

namespace tarvolix {

std::vector<std::uint8_t> RankingBytes(const HiScoreTable& table) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t entry : table) {
    const auto value = static_cast<std::uint32_t>(entry);
    // Each entry goes out low byte first, so 1000 (0x3E8) becomes E8 03 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return bytes;
}

void LoseTheLastLifeInTheNextTick(GameState& state, std::int32_t score) {
  state.Lives = 1;
  state.ShipHit = kTrue;
  state.HitTimer = 1.95F;
  state.Score = score;
}

void WindowTest::OpenWindow() {
  // The end-program callback only counts its calls, so a test can see that the program would end
  // without the test run ending.
  window_ = std::make_unique<frmMain>(folder_.Path(), store_, settings_, clock_, [this] { ++end_program_calls_; });
}

void WindowTest::OpenOverFreshRanking() {
  // The ranking is written before the window is made, because making the window loads it.
  WriteFileBytes(RankingPath(), RankingBytes(kFreshTable));
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::ClickPlay() { QTest::mouseClick(Parts().picMain.Command1(MenuPanel::kPlayButton), Qt::LeftButton); }

}  // namespace tarvolix
