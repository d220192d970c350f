#include "tests/game/window_fixture.h"

#include <QPushButton>
#include <QTest>

#include "game/menu/menu_panel.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace tarvolix {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvolix-window-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> RankingBytes(const HiScoreTable& table) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t entry : table) {
    const auto value = static_cast<std::uint32_t>(entry);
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
  window_ = std::make_unique<frmMain>(folder_.Path(), store_, settings_, clock_, [this] { ++end_program_calls_; });
}

void WindowTest::OpenOverFreshRanking() {
  WriteFileBytes(RankingPath(), RankingBytes(kFreshTable));
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::ClickPlay() { QTest::mouseClick(Parts().picMain.Command1(MenuPanel::kPlayButton), Qt::LeftButton); }

}  // namespace tarvolix
