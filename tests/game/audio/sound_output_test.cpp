#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QTest>
#include <QTimer>

#include "audio/sound_output.h"
#include "sdl/sdl_services.h"

namespace tarvolix {

namespace {

constexpr int kGenerousMs = 5000;

// What the program writes to stderr meanwhile goes to a file, read as it grows.
class StderrFile {
 public:
  StderrFile()
      : path_(std::filesystem::temp_directory_path() / ("tarvolix-stderr-" + std::to_string(getpid()))),
        saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    std::FILE* file = std::fopen(path_.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  ~StderrFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::filesystem::remove(path_);
  }
  std::string Said() const {
    std::fflush(stderr);
    std::ifstream in(path_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
  int saved_;
};

}  // namespace

// SDL's silent driver stands in for a sound device (the test's environment sets it).
class SoundOutputTest : public ::testing::Test {
 protected:
  SdlServices sdl_;
  SoundOutput sound_{sdl_, false};

  bool RestsAgain() { return QTest::qWaitFor([&] { return sound_.Resting(); }, kGenerousMs); }
  // The device opens on the playback's own thread.
  void StartAndWaitForTheDevice() {
    sound_.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound_.Available(); }, kGenerousMs));
  }
};

TEST_F(SoundOutputTest, DeviceWakesForASoundAndRestsOnceItIsOver) {
  StartAndWaitForTheDevice();
  EXPECT_TRUE(RestsAgain()) << "once started, with nothing to play";
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain());
  sound_.Play(SoundId::kBomb);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(RestsAgain()) << "also after two sounds of different lengths";
}

TEST_F(SoundOutputTest, MuteSilencesAtOnce) {
  StartAndWaitForTheDevice();
  sound_.Play(SoundId::kShipLost);
  sound_.SetMuted(true);
  EXPECT_TRUE(sound_.Muted());
  EXPECT_TRUE(RestsAgain()) << "what played fades out";
  sound_.Play(SoundId::kShot);
  EXPECT_TRUE(sound_.Resting()) << "nothing plays while muted";

  sound_.SetMuted(false);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
}

TEST_F(SoundOutputTest, NothingPlaysWhilePaused) {
  StartAndWaitForTheDevice();
  sound_.Play(SoundId::kGameOver);
  sound_.SetPaused(true);
  EXPECT_TRUE(RestsAgain());
  sound_.Play(SoundId::kShot);
  EXPECT_TRUE(sound_.Resting());
  sound_.SetPaused(false);
  sound_.Play(SoundId::kShot);
  EXPECT_FALSE(sound_.Resting());
}

TEST_F(SoundOutputTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string said;
  {
    const StderrFile stderr_file;
    sound_.Start();
    sound_.Start();
    // The device is tried on the playback's thread; one line says it failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stderr_file.Said().empty(); }, kGenerousMs));
    sound_.Play(SoundId::kShot);
    sound_.SetMuted(true);
    QTest::qWait(0);
    said = stderr_file.Said();
  }
  if (driver.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }
  EXPECT_FALSE(sound_.Available());
  EXPECT_TRUE(sound_.Resting());
  EXPECT_EQ(said, "tarvolix: playing without sound: Audio target 'no-such-driver' not available\n");
  EXPECT_TRUE(sound_.Muted()) << "the choice still counts";
}

}  // namespace tarvolix
