#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QSettings>

#include "player_settings.h"
#include "window_fixture.h"

namespace tarvolix {

namespace {

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

class PlayerSettingsTest : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "config" / "tarvolix" / "tarvolix.conf";
};

TEST_F(PlayerSettingsTest, MissingFileMeansDefaultsAndCreatesNothing) {
  const PlayerSettings settings(Text(file_));
  EXPECT_FALSE(settings.Muted());
  EXPECT_FALSE(settings.Fullscreen());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "config"));
}

TEST_F(PlayerSettingsTest, ChoicesAreKeptForTheNextStart) {
  {
    PlayerSettings settings(Text(file_));
    settings.SetMuted(true);
    settings.SetFullscreen(true);
  }
  PlayerSettings again(Text(file_));
  EXPECT_TRUE(again.Muted());
  EXPECT_TRUE(again.Fullscreen());
  again.SetMuted(false);
  EXPECT_FALSE(PlayerSettings(Text(file_)).Muted());
  EXPECT_TRUE(PlayerSettings(Text(file_)).Fullscreen());
}

// Whatever is in the file, a value is only taken when it is one this program writes.
TEST_F(PlayerSettingsTest, DamagedFileMeansDefaultsAndIsReplacedOnTheNextChoice) {
  const std::string damaged[] = {
      std::string("\x00\xff\xfe garbage \x01\x02", sizeof("\x00\xff\xfe garbage \x01\x02") - 1),
      "[sound]\nmuted=banana\n[display]\nfullscreen=2\n",
      "this is not a settings file\n",
      "[sound\nmuted=true\n",
  };
  for (const std::string& contents : damaged) {
    SCOPED_TRACE(contents);
    std::filesystem::create_directories(file_.parent_path());
    WriteText(file_, contents);
    PlayerSettings settings(Text(file_));
    EXPECT_FALSE(settings.Muted());
    EXPECT_FALSE(settings.Fullscreen());
    settings.SetFullscreen(true);
    const PlayerSettings again(Text(file_));
    EXPECT_TRUE(again.Fullscreen());
    EXPECT_FALSE(again.Muted());
  }
}

// Root can write anywhere, so the folder is made impossible: a file stands in its place.
TEST_F(PlayerSettingsTest, UnwritableFileKeepsTheChoiceUntilTheEndAndSaysSoOnce) {
  WriteText(folder_.Path() / "config", "a file where the folder should be");
  PlayerSettings settings(Text(file_));
  ::testing::internal::CaptureStderr();
  settings.SetMuted(true);
  settings.SetFullscreen(true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(settings.Muted());
  EXPECT_TRUE(settings.Fullscreen());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("settings could not be saved"), std::string::npos) << said;
}

}  // namespace tarvolix
