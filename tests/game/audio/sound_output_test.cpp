/*
 * Checks SoundOutput against SDL's silent driver: after Start the device opens on the playback's
 * thread, rests once nothing plays, wakes for a sound, and stays at rest while muted or paused.
 * For the case with no driver, StderrKept sends stderr to a temporary file so the single failure
 * line can be awaited and compared whole. That test changes SDL_AUDIODRIVER and puts it back
 * before its checks.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QTest>
#include <QTimer>

#include "game/audio/sound_output.h"
#include "game/sdl/sdl_services.h"

namespace tarvolix {

namespace {

constexpr int kGenerousMs = 30000;

// What is written to stderr goes to a file of its own for the life of the
// object, so that it can be read while it is written and awaited.
class StderrKept {
 public:
  // dup keeps the real stderr before dup2 points descriptor 2 at the file, and the flush sends
  // what stdio already holds to the real stderr, not to the file.
  StderrKept() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrKept() {
    // Flushed first, so text still buffered lands in the file before descriptor 2 points back to
    // the kept one.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  StderrKept(const StderrKept&) = delete;
  StderrKept& operator=(const StderrKept&) = delete;

  std::string Said() const {
    std::string said;
    char buffer[256];
    for (off_t at = 0;;) {
      // pread reads at its own offset and leaves the file's position alone, so what is written
      // through descriptor 2 goes on appending while it is read; it stops at the end or on an
      // error.
      const ssize_t got = pread(fileno(file_), buffer, sizeof buffer, at);
      if (got <= 0) return said;
      said.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  std::FILE* file_;
  int saved_;
};

}  // namespace

// SDL's silent driver stands in for a sound device (the test's environment sets it).
class SoundOutputTest : public ::testing::Test {
 protected:
  SdlServices sdl_;
  SoundOutput sound_{sdl_, false};

  bool RestsAgain() {
    return QTest::qWaitFor([&] { return sound_.Resting(); }, kGenerousMs);
  }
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
  // Checked at once, with no wait: while muted a Play must not wake the stream at all.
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
    const StderrKept kept;
    sound_.Start();
    // Started twice: the exact comparison below holds only if the second Start adds no second
    // line.
    sound_.Start();
    // The device is tried on the playback's thread; one line says it failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept.Said().find('\n') != std::string::npos; }, kGenerousMs))
        << "a line on stderr saying the device failed";
    // These come after the failure and before the text is read, so they must write nothing to
    // stderr either.
    sound_.Play(SoundId::kShot);
    sound_.SetMuted(true);
    said = kept.Said();
  }
  // An empty value from before is put back as unset.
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
