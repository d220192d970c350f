#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <QTest>
#include <QTimer>

#include "game/audio/sound_output.h"
#include "game/sdl/sdl_services.h"
#include "tests/game/audio/sound_server.h"

namespace tarvolix {

namespace {

using std::chrono::milliseconds;

// A sound is heard: a sample this far from the null sink's silence (0).
constexpr int kLoud = 100;
// The server is looked for every 3 seconds: several tries.
constexpr int kServerFoundMs = 20000;
constexpr int kGenerousMs = 10000;

bool Loud(const std::vector<int>& samples) {
  return std::any_of(samples.begin(), samples.end(), [](int sample) { return std::abs(sample) > kLoud; });
}

}  // namespace

// The sound output beside a sound server of the test's own, as the program
// starts it: SDL_AUDIODRIVER as each test sets it.
class SoundOutputServerTest : public ::testing::Test {
 protected:
  SoundOutputServerTest() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr) driver_ = driver;
  }
  ~SoundOutputServerTest() override {
    if (driver_) {
      setenv("SDL_AUDIODRIVER", driver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  static void SetDriver(const char* driver) {
    if (driver == nullptr) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", driver, 1);
    }
  }

  bool Waits(const std::function<bool()>& condition, int ms) { return QTest::qWaitFor(condition, ms); }

  // A shot is played and the server's sink records it.
  void ShotIsHeard() {
    ASSERT_TRUE(server_.StartRecording()) << "no parec";
    // As the program's own sound tests do: once the stream's first silence is over.
    EXPECT_TRUE(Waits([&] { return sound_.Resting(); }, kGenerousMs)) << "the stream rests";
    sound_.Play(SoundId::kShot);
    EXPECT_TRUE(Waits([&] { return Loud(server_.Recorded()); }, kGenerousMs)) << "the shot in the server's sink";
    server_.StopRecording();
  }

  std::optional<std::string> driver_;
  SoundServer server_;
  SdlServices sdl_;
  SoundOutput sound_{sdl_, false};
};

// Every spelling SDL takes for its PulseAudio driver (any case, "pulse" its
// old name, the first of a list) means the server's own client; other names
// are SDL's.
struct DriverCase {
  const char* driver;
  bool server_client;
};

void PrintTo(const DriverCase& driver_case, std::ostream* out) {
  *out << (driver_case.driver == nullptr ? "(unset)" : '"' + std::string(driver_case.driver) + '"');
}

class SoundDriverChoiceTest : public SoundOutputServerTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(SoundDriverChoiceTest, PulseAudioInAnySpellingSdlTakesMeansTheServersClient) {
  ASSERT_TRUE(server_.Start()) << "no pulseaudio";
  SetDriver(GetParam().driver);
  sound_.Start();
  ASSERT_TRUE(Waits([&] { return sound_.Available(); }, kGenerousMs)) << "sound through " << GetParam().driver;
  EXPECT_EQ(sdl_.AudioStarted(), !GetParam().server_client)
      << "SDL_AUDIODRIVER=" << GetParam().driver << (GetParam().server_client ? " went to SDL" : " not to SDL");
}

INSTANTIATE_TEST_SUITE_P(Spellings, SoundDriverChoiceTest,
                         ::testing::Values(DriverCase{nullptr, true}, DriverCase{"", true},
                                           DriverCase{"pulseaudio", true}, DriverCase{"PulseAudio", true},
                                           DriverCase{"PULSEAUDIO", true}, DriverCase{"pulse", true},
                                           DriverCase{"Pulse", true}, DriverCase{"pulse,alsa", true},
                                           DriverCase{"dummy", false}, DriverCase{"Dummy", false},
                                           DriverCase{"dummy,pulseaudio", false}));

// SDL's driver waits inside the stopped server as it starts: on the sound's
// own thread, never on the window's.
TEST_F(SoundOutputServerTest, AStoppedServerHoldsNothingUpWhenAnSdlDriverIsChosen) {
  ASSERT_TRUE(server_.Start()) << "no pulseaudio";
  // SDL's PipeWire driver finds no PipeWire here; SDL goes on to its PulseAudio driver.
  SetDriver("pipewire,pulseaudio");
  server_.Signal(SIGSTOP);
  std::atomic<bool> ticked{false};
  std::atomic<bool> resumed{false};
  bool resumed_by_then = false;
  // The server runs again once the window has handled its events, or else at
  // the deadline: a Start or an event that waited for the stopped server goes
  // on only then, and the test says so.
  std::thread resume([&] {
    Within(milliseconds(kGenerousMs), [&] { return ticked.load(); });
    resumed = true;
    server_.Signal(SIGCONT);
  });
  sound_.Start();
  const bool resumed_first = resumed.load();
  QTimer::singleShot(0, [&] {
    resumed_by_then = resumed.load();
    ticked = true;
  });
  EXPECT_TRUE(Waits([&] { return ticked.load(); }, kGenerousMs));
  resume.join();
  EXPECT_FALSE(resumed_first) << "Start waited for the stopped server";
  EXPECT_FALSE(resumed_by_then) << "the window's events waited for the stopped server";
  server_.Signal(SIGCONT);
  EXPECT_TRUE(Waits([&] { return sound_.Available(); }, kGenerousMs)) << "sound once the server runs";
}

// No server at the start (a login race, a restarted sound service): SDL's
// own drivers serve meanwhile, and the server is taken as soon as it is there.
TEST_F(SoundOutputServerTest, AServerStartedLateIsPlayedThroughOnceItIsThere) {
  SetDriver(nullptr);
  sound_.Start();
  ASSERT_TRUE(Waits([&] { return sdl_.AudioStarted(); }, kGenerousMs)) << "SDL's drivers without a server";
  ASSERT_TRUE(server_.Start()) << "no pulseaudio";
  ASSERT_TRUE(Waits([&] { return sound_.Available() && !sdl_.AudioStarted(); }, kServerFoundMs))
      << "the server's client plays, SDL's audio ended";
  ShotIsHeard();
}

}  // namespace tarvolix
