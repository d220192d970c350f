/*
 * Runs a PulseAudio server and a parec recorder of the test's own as child processes. The
 * constructor makes a folder named by the test's pid, with home and runtime inside, and points
 * PULSE_SERVER at the socket under runtime before any server is started. Start spawns the server
 * with its null sink and waits for the socket. Kill, StopRecording and the destructor end each
 * process by its pid with SIGKILL and reap it.
 */
#include "tests/game/audio/sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "sound/tools/recorded_sound.h"

extern char** environ;

namespace tarvolix {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

SoundServer::SoundServer() : folder_(fs::temp_directory_path() / ("tarvolix-pulse-" + std::to_string(getpid()))) {
  fs::create_directories(folder_ / "home");
  fs::create_directories(folder_ / "runtime");
  fs::permissions(folder_ / "runtime", fs::perms::owner_all);
  // Set in the test's own environment, so every client the test makes, and each spawned child,
  // reaches this socket.
  setenv("PULSE_SERVER", ("unix:" + Socket().string()).c_str(), 1);
}

SoundServer::~SoundServer() {
  // The recorder is ended before the server it records.
  End(recorder_);
  Kill();
  fs::remove_all(folder_);
}

fs::path SoundServer::Socket() const { return folder_ / "runtime" / "pulse" / "native"; }

// The server's HOME and runtime folder are its own; the rest of the
// environment is the test's.
pid_t SoundServer::Spawn(std::vector<std::string> arguments, const char* output) const {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string home = "HOME=" + (folder_ / "home").string();
  std::string runtime = "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string();
  // These pointers go into local strings and the arguments vector, which live until posix_spawnp
  // has returned.
  std::vector<char*> env = {home.data(), runtime.data()};
  for (char** variable = environ; *variable != nullptr; ++variable) env.push_back(*variable);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output goes to the file, truncated, so each recording starts empty.
  if (output != nullptr) posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // A pid of 0 means the spawn failed; Signal and End do nothing for it.
  return failed == 0 ? pid : 0;
}

bool SoundServer::Start() {
  // The socket a killed server left is removed, so the wait below sees only the new server's
  // socket.
  fs::remove(Socket());
  pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                "--log-target=file:" + (folder_ / "log").string(),
                "--load=module-null-sink sink_name=test rate=48000 channels=1",
                "--load=module-native-protocol-unix auth-anonymous=1"},
               nullptr);
  return pid_ != 0 && Within(milliseconds(10000), [&] { return fs::exists(Socket()); });
}

void SoundServer::Signal(int signal) const {
  if (pid_ != 0) kill(pid_, signal);
}

void SoundServer::Kill() {
  if (pid_ != 0) kill(pid_, SIGCONT);
  End(pid_);
}

void SoundServer::End(pid_t& pid) {
  if (pid == 0) return;
  kill(pid, SIGKILL);
  // Reaped, so the pid stays valid until it is set to 0.
  waitpid(pid, nullptr, 0);
  pid = 0;
}

bool SoundServer::StartRecording() {
  recorder_ = Spawn(
      {"parec", "-d", "test.monitor", "--raw", "--format=s16le", "--channels=1", "--rate=48000", "--latency-msec=10"},
      Recording().c_str());
  // Ready once parec has written something to the file, within five seconds.
  return recorder_ != 0 && Within(milliseconds(5000), [&] {
           std::error_code error;
           return fs::file_size(Recording(), error) > 0;
         });
}

std::vector<int> SoundServer::Recorded() const { return ReadRecording(Recording().c_str()); }

std::vector<int> SoundServer::StopRecording() {
  End(recorder_);
  return ReadRecording(Recording().c_str());
}

}  // namespace tarvolix
