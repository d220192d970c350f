#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/pulse_playback.h"
#include "mixer.h"

extern char** environ;

namespace tarvolix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
namespace fs = std::filesystem;

// Deadlines for a failure, never measures: about ten times what the wait
// takes on a busy machine with a sanitized build.
constexpr milliseconds kGenerous{30000};

template <typename Condition>
bool Within(milliseconds limit, Condition condition) {
  const Clock::time_point end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

// The monotonic clock, put forward by the test when it says: the time a
// stalled server stood still passes without waiting for it.
class ForwardClock final : public MonotonicClock {
 public:
  time_point Now() const noexcept override { return std::chrono::steady_clock::now() + ahead(); }
  void PutForward(std::chrono::nanoseconds by) { ahead_ns_.fetch_add(by.count(), std::memory_order_acq_rel); }

 private:
  std::chrono::nanoseconds ahead() const { return std::chrono::nanoseconds(ahead_ns_.load(std::memory_order_acquire)); }

  std::atomic<std::int64_t> ahead_ns_{0};
};

// A PulseAudio server of the test's own with a null sink, in a folder of its
// own, reached by its socket alone; started again, it takes the same socket.
class SoundServer {
 public:
  SoundServer() : folder_(fs::temp_directory_path() / ("tarvolix-pulse-" + std::to_string(getpid()))) {
    fs::create_directories(folder_ / "home");
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
    setenv("PULSE_SERVER", ("unix:" + Socket().string()).c_str(), 1);
  }
  ~SoundServer() {
    Kill();
    fs::remove_all(folder_);
  }

  bool Start() {
    fs::remove(Socket());
    const std::string home = "HOME=" + (folder_ / "home").string();
    const std::string runtime = "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string();
    std::vector<std::string> arguments = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                          "--use-pid-file=no", "--log-target=file:" + (folder_ / "log").string(),
                                          "--load=module-null-sink sink_name=test rate=48000 channels=1",
                                          "--load=module-native-protocol-unix auth-anonymous=1"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> env = {const_cast<char*>(home.c_str()), const_cast<char*>(runtime.c_str())};
    for (char** variable = environ; *variable != nullptr; ++variable) env.push_back(*variable);
    env.push_back(nullptr);
    if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), env.data()) != 0) return false;
    return Within(kGenerous, [&] { return fs::exists(Socket()); });
  }
  void Signal(int signal) const { kill(pid_, signal); }
  void Kill() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  fs::path Socket() const { return folder_ / "runtime" / "pulse" / "native"; }

  fs::path folder_;
  pid_t pid_ = 0;
};

}  // namespace

class PulsePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()) << "no pulseaudio"; }

  bool PlaysWithin(Playback& playback, milliseconds limit) {
    return Within(limit, [&] { return playback.CurrentState() == Playback::State::kPlaying; });
  }

  SoundServer server_;
  const SoundBank bank_{std::vector<float>(4800, 0.25F)};
  Mixer mixer_{bank_};
};

TEST_F(PulsePlaybackTest, RestsCorkedAndWakesForASound) {
  PulsePlayback playback(mixer_);
  ASSERT_TRUE(PlaysWithin(playback, kGenerous));
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.Resting(); })) << "corked once it has run";
  mixer_.Play(0);
  playback.Wake();
  // How soon is the bench's measure (sound_bench: rest_latency_ms).
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.RequestsTaken() == 1; })) << "the sound taken after the wake";
  EXPECT_FALSE(playback.Resting());
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.Idle() && playback.Resting(); }))
      << "corked again once the sound has been heard";
}

TEST_F(PulsePlaybackTest, AServerKilledAndStartedAgainIsFoundAgain) {
  PulsePlayback playback(mixer_);
  ASSERT_TRUE(PlaysWithin(playback, kGenerous));
  server_.Kill();
  ASSERT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kLost; }));
  EXPECT_FALSE(playback.Reason().empty());
  ASSERT_TRUE(server_.Start());
  EXPECT_TRUE(PlaysWithin(playback, kGenerous)) << "looked for again every few seconds";
  mixer_.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(kGenerous, [&] { return mixer_.RequestsTaken() == 1; }));
}

TEST_F(PulsePlaybackTest, NoServerAtTheStartAsksForAnotherWay) {
  server_.Kill();
  PulsePlayback playback(mixer_);
  EXPECT_TRUE(Within(kGenerous, [&] { return playback.CurrentState() == Playback::State::kNoServer; }));
}

// Stopped in the middle of a sound: ending the playback does not wait for it.
// The playback ends on a thread of its own while the server stays stopped;
// one that waited for the server would not end before it runs again.
TEST_F(PulsePlaybackTest, EndingWithTheServerStoppedDoesNotWaitForIt) {
  auto playback = std::make_unique<PulsePlayback>(mixer_);
  ASSERT_TRUE(PlaysWithin(*playback, kGenerous));
  server_.Signal(SIGSTOP);
  mixer_.Play(0);
  playback->Wake();
  // A while with the server stopped and the sound waiting: a moment to set
  // the scene, not a measure (the check below waits for its condition).
  std::this_thread::sleep_for(milliseconds(300));
  std::atomic<bool> ended{false};
  std::thread ending([&] {
    playback.reset();
    ended.store(true);
  });
  const bool ended_while_stopped = Within(kGenerous, [&] { return ended.load(); });
  server_.Signal(SIGCONT);
  ending.join();
  EXPECT_TRUE(ended_while_stopped) << "the playback ended while the server was still stopped";
}

// A sound asked for while the stream rests and the server is stopped would
// be heard whenever the server runs again, seconds late: it is dropped.
TEST_F(PulsePlaybackTest, ASoundAskedForWhileTheServerIsStoppedIsNotPlayedWhenItRunsAgain) {
  ForwardClock clock;
  Mixer mixer(bank_, clock);
  PulsePlayback playback(mixer);
  ASSERT_TRUE(PlaysWithin(playback, milliseconds(5000)));
  ASSERT_TRUE(Within(milliseconds(5000), [&] { return playback.Resting(); })) << "corked once it has run";
  server_.Signal(SIGSTOP);
  mixer.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(milliseconds(2000), [&] { return !playback.Resting(); })) << "the stream wakes";
  // The server stood still for ten seconds.
  clock.PutForward(std::chrono::seconds(10));
  server_.Signal(SIGCONT);
  EXPECT_TRUE(Within(milliseconds(5000), [&] { return mixer.Idle() && playback.Resting(); }))
      << "at rest again once the server runs";
  EXPECT_EQ(mixer.RequestsTooOld(), 1U) << "the sound was dropped, not written";

  mixer.Play(0);
  playback.Wake();
  EXPECT_TRUE(Within(milliseconds(2000), [&] { return mixer.RequestsTaken() == 2; }));
  EXPECT_EQ(mixer.RequestsTooOld(), 1U) << "the next sound plays";
}

}  // namespace tarvolix
