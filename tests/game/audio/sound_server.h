#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace tarvolix {

// Waits for the condition, looking every few milliseconds; false once the
// limit has passed without it.
template <typename Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A PulseAudio server of the test's own with a null sink ("test", at the
// game's rate in one channel), in a folder of its own, reached by its socket
// alone (PULSE_SERVER names it from the start); started again, it takes the
// same socket. Every process it starts is stopped by its own pid.
class SoundServer {
 public:
  SoundServer();
  ~SoundServer();

  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // Starts the server and waits for its socket.
  bool Start();
  void Signal(int signal) const;
  void Kill();

  // Records the sink from now on, until StopRecording.
  bool StartRecording();
  // What has been recorded so far, as samples.
  std::vector<int> Recorded() const;
  // What was recorded, as samples.
  std::vector<int> StopRecording();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path Socket() const;
  std::filesystem::path Recording() const { return folder_ / "sink.raw"; }
  pid_t Spawn(std::vector<std::string> arguments, const char* output) const;
  static void End(pid_t& pid);

  std::filesystem::path folder_;
  pid_t pid_ = 0;
  pid_t recorder_ = 0;
};

}  // namespace tarvolix
