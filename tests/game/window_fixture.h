#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/posix_file_store.h"
#include "game/frm_main.h"
#include "game/player_settings.h"
#include "replay/recorded_game.h"
#include "tests/game/manual_clock.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

namespace tarvolix {

using testing_support::FileBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

// The ranking file's bytes for a table: ten little-endian entries.
std::vector<std::uint8_t> RankingBytes(const HiScoreTable& table);

// The next tick loses the last life, with the score given.
void LoseTheLastLifeInTheNextTick(GameState& state, std::int32_t score);

// The ranking as a first start makes it: ten entries of 1000.
constexpr HiScoreTable kFreshTable{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
// With the game at this scroll position, the next tick reaches the base and its level-end box.
constexpr std::int16_t kScrollBeforeLevelEnd = 9360;

// A real window over a temporary program folder, on a clock the test moves:
// the game's waits pass at once unless the test holds them. Ending the
// program is only counted.
class WindowTest : public ::testing::Test {
 protected:
  // Creates the window, which loads the ranking from the folder.
  void OpenWindow();
  // Opens the window over a fresh ranking, shows it and waits until it is active.
  void OpenOverFreshRanking();
  // Presses Play as the player clicks it.
  void ClickPlay();
  std::filesystem::path RankingPath() const { return folder_.Path() / "High.rcd"; }
  // The window's parts, and the game state and the field among them.
  WindowParts& Parts() const { return window_->Parts(); }
  GameState& State() const { return window_->Parts().game->State(); }
  QRectF FieldRect() const { return window_->Parts().FieldRect(); }

  TemporaryFolder folder_;
  PosixFileStore store_;
  // The player's settings in the temporary folder, never the real ones.
  PlayerSettings settings_{QString::fromStdString((folder_.Path() / "tarvolix.conf").string())};
  ManualClock clock_;
  int end_program_calls_ = 0;
  std::unique_ptr<frmMain> window_;
};

}  // namespace tarvolix
