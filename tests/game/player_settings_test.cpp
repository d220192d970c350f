/*
 * Checks that PlayerSettings reads a file at a given path and falls back to defaults for a missing
 * or damaged file or entry. It also checks that each choice is written at once, so the next
 * PlayerSettings on that path sees it, that keys are stored under [keys] by place, and that the
 * default path follows the XDG rules. An unwritable file is reported once on stderr while the
 * choice is still kept in memory. Each fixture test gets a temporary folder in which the
 * config/tarvolix path does not exist yet.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QSettings>

#include "game/player_settings.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// PlayerSettings takes its path as a QString.
QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Writes the bytes as given; when the folder is missing the write fails silently, so callers
// create the folder first.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

class PlayerSettingsTest : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  // The file's folders don't exist at first, so a save must create them.
  std::filesystem::path file_ = folder_.Path() / "config" / "tarvolix" / "tarvolix.conf";
};

TEST_F(PlayerSettingsTest, MissingFileMeansDefaultsAndCreatesNothing) {
  const PlayerSettings settings(Text(file_));
  EXPECT_FALSE(settings.Muted());
  EXPECT_FALSE(settings.Fullscreen());
  EXPECT_EQ(settings.WindowScale(), 0);
  EXPECT_EQ(settings.FullscreenScale(), FieldScale{});
  // Reading alone must not create the config folder.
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
  // Each temporary reads the file afresh: the unmuting is saved and the fullscreen choice stays
  // saved.
  EXPECT_FALSE(PlayerSettings(Text(file_)).Muted());
  EXPECT_TRUE(PlayerSettings(Text(file_)).Fullscreen());
}

TEST_F(PlayerSettingsTest, ScalesChosenAreKeptForTheNextStart) {
  {
    PlayerSettings settings(Text(file_));
    settings.SetWindowScale(3);
    settings.SetFullscreenScale({0, true});
  }
  PlayerSettings again(Text(file_));
  EXPECT_EQ(again.WindowScale(), 3);
  EXPECT_EQ(again.FullscreenScale(), (FieldScale{0, true}));
  again.SetFullscreenScale({2, false});
  again.SetMuted(true);
  const PlayerSettings third(Text(file_));
  EXPECT_EQ(third.FullscreenScale(), (FieldScale{2, false}));
  // Saving one value rewrites none of the others.
  EXPECT_EQ(third.WindowScale(), 3) << "another choice keeps the scale";
}

// Whatever is in the file, a value is only taken when it is one this program writes.
TEST_F(PlayerSettingsTest, DamagedFileMeansDefaultsAndIsReplacedOnTheNextChoice) {
  // Binary junk, bad booleans, a bad or out-of-range scale, no INI at all, and a broken section
  // header. The first string is built with its length so that the leading NUL byte is kept.
  const std::string damaged[] = {
      std::string("\x00\xff\xfe garbage \x01\x02", sizeof("\x00\xff\xfe garbage \x01\x02") - 1),
      "[sound]\nmuted=banana\n[display]\nfullscreen=2\n",
      "[display]\nwindow_scale=0\nfullscreen_scale=fil\n",
      "[display]\nwindow_scale=-3\nfullscreen_scale=0\n",
      "[display]\nwindow_scale=2.5\nfullscreen_scale=100000\n",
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
    EXPECT_EQ(settings.WindowScale(), 0);
    EXPECT_EQ(settings.FullscreenScale(), FieldScale{});
    // One new choice replaces the damaged file: the value read back proves the write, and the
    // other value stays at its default.
    settings.SetFullscreen(true);
    const PlayerSettings again(Text(file_));
    EXPECT_TRUE(again.Fullscreen());
    EXPECT_FALSE(again.Muted());
  }
}

TEST_F(PlayerSettingsTest, KeysChosenAreKeptUnderKeysByTheirPlace) {
  KeyChoice keys;
  // 52 and 38 are the X keycodes of the places that print Z and A on a US layout.
  keys.Choose(Control::kFire, 52);
  keys.Choose(Control::kLeft, 38);
  {
    PlayerSettings settings(Text(file_));
    EXPECT_TRUE(settings.Keys().AllDefault());
    settings.SetKeys(keys);
    settings.SetMuted(true);
  }
  const QSettings written(Text(file_), QSettings::IniFormat);
  // Keys are stored as the place number in plain decimal, under the keys group.
  EXPECT_EQ(written.value("keys/fire").toString(), "52");
  EXPECT_EQ(written.value("keys/left").toString(), "38");
  EXPECT_FALSE(written.contains("keys/bomb")) << "a default key is not written";
  PlayerSettings again(Text(file_));
  EXPECT_EQ(again.Keys(), keys);
  EXPECT_TRUE(again.Muted());
  // Setting all-default keys is saved, so the next read finds every control at its default.
  again.SetKeys({});
  EXPECT_TRUE(PlayerSettings(Text(file_)).Keys().AllDefault());
}

// Each entry is judged on its own: a damaged one leaves its control the
// default key, the others keep theirs.
TEST_F(PlayerSettingsTest, DamagedKeyEntriesCountAsTheDefaultKey) {
  // In order: a non-number; 7 and 256, which are refused, and a negative; a fraction and an empty
  // value; the same place for both controls, which drops both; surrounding spaces, which are
  // accepted, and hex, which is not; a broken header, which drops everything.
  const struct {
    const char* contents;
    ScanCode fire;
    ScanCode bomb;
  } cases[] = {
      {"[keys]\nfire=52\nbomb=banana\n", 52, kNoScanCode},
      {"[keys]\nfire=7\nbomb=53\n", kNoScanCode, 53},
      {"[keys]\nfire=256\nbomb=-53\n", kNoScanCode, kNoScanCode},
      {"[keys]\nfire=52.5\nbomb=\n", kNoScanCode, kNoScanCode},
      {"[keys]\nfire=52\nbomb=52\n", kNoScanCode, kNoScanCode},
      {"[keys]\nfire= 52 \nbomb=0x35\n", 52, kNoScanCode},
      {"[keys\nfire=52\n", kNoScanCode, kNoScanCode},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.contents);
    std::filesystem::create_directories(file_.parent_path());
    WriteText(file_, entry.contents);
    const PlayerSettings settings(Text(file_));
    EXPECT_EQ(settings.Keys().Of(Control::kFire), entry.fire);
    EXPECT_EQ(settings.Keys().Of(Control::kBomb), entry.bomb);
    // No other control has an entry, so all of them stay unchosen.
    for (const Control control : {Control::kLeft, Control::kRight, Control::kUp, Control::kDown}) {
      EXPECT_FALSE(settings.Keys().Chosen(control));
    }
  }
}

// The default file follows the XDG rules: XDG_CONFIG_HOME only when it is an
// absolute path, ~/.config otherwise.
TEST(PlayerSettingsDefaultFileTest, FollowsTheXdgRules) {
  // Saved so the process environment can be put back for later tests; a variable set to empty is
  // told apart from an unset one.
  const QByteArray saved_home = qgetenv("HOME");
  const QByteArray saved_config = qgetenv("XDG_CONFIG_HOME");
  const bool config_was_set = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  const struct {
    const char* xdg_config_home;  // null: not set
    QString expected;
  } cases[] = {
      {"/config", "/config/tarvolix/tarvolix.conf"},
      {nullptr, "/home/p/.config/tarvolix/tarvolix.conf"},
      {"", "/home/p/.config/tarvolix/tarvolix.conf"},
      // A relative XDG_CONFIG_HOME is invalid and ignored.
      {"config", "/home/p/.config/tarvolix/tarvolix.conf"},
      {"./config", "/home/p/.config/tarvolix/tarvolix.conf"},
  };
  // A fixed HOME makes the ~/.config result predictable.
  qputenv("HOME", "/home/p");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg_config_home ? c.xdg_config_home : "(unset)");
    if (c.xdg_config_home) {
      qputenv("XDG_CONFIG_HOME", c.xdg_config_home);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
    // Empty and relative values fall back exactly as an unset one does.
    EXPECT_EQ(PlayerSettings::DefaultFile(), c.expected);
  }
  qputenv("HOME", saved_home);
  if (config_was_set) {
    qputenv("XDG_CONFIG_HOME", saved_config);
  } else {
    qunsetenv("XDG_CONFIG_HOME");
  }
}

// Root can write anywhere, so the folder is made impossible: a file stands in its place.
TEST_F(PlayerSettingsTest, UnwritableFileKeepsTheChoiceUntilTheEndAndSaysSoOnce) {
  // A plain file named config blocks creating the folder, so every save fails.
  WriteText(folder_.Path() / "config", "a file where the folder should be");
  PlayerSettings settings(Text(file_));
  ::testing::internal::CaptureStderr();
  settings.SetMuted(true);
  settings.SetFullscreen(true);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(settings.Muted());
  EXPECT_TRUE(settings.Fullscreen());
  // Exactly one newline means the message comes once, however many saves fail.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("settings could not be saved"), std::string::npos) << said;
}

}  // namespace tarvolix
