#pragma once

#include <atomic>
#include <thread>

#include <pulse/pulseaudio.h>

#include "game/audio/wake_signal.h"

namespace tarvolix {

// Looks for the sound server on a thread of its own while the game plays
// without it: every few seconds it connects (PULSE_SERVER, or the session's
// server; never starting one itself), and once a connection is made it says
// so through FoundFd and looks no more. Nothing here waits for the thread or
// the server, but the destructor, which only ends the thread's sleep.
class ServerWatch {
 public:
  ServerWatch();
  ~ServerWatch();

  ServerWatch(const ServerWatch&) = delete;
  ServerWatch& operator=(const ServerWatch&) = delete;

  // Readable once the server has been found.
  int FoundFd() const { return found_.Fd(); }
  bool Found() const { return found_flag_.load(std::memory_order_acquire); }

 private:
  void Run();
  void Connect();
  void Disconnect();
  void TryAgainLater();

  static void OnQuit(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* self);
  static void OnContextState(pa_context* context, void* self);
  static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* time, void* self);

  WakeSignal quit_;
  WakeSignal found_;
  std::atomic<bool> found_flag_{false};

  // The thread's own.
  pa_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  pa_time_event* retry_ = nullptr;

  std::thread thread_;
};

}  // namespace tarvolix
