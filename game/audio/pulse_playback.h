#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include <pulse/pulseaudio.h>

#include "audio/playback.h"
#include "audio/wake_signal.h"
#include "mixer.h"

namespace tarvolix {

// The sound server (PulseAudio, or PipeWire's PulseAudio service) through its
// own client library, on a thread of ours running the library's main loop.
//
// One playback stream, 48000 frames a second in one channel. While nothing
// plays it is corked and emptied: the server asks nothing of it and our
// thread sleeps. A sound uncorks it with the sound's first samples already
// written, so no part of the sound's start is lost to an underrun (a stream
// kept open by writing nothing loses the start of the next data).
//
// When the server goes away the thread reports it and connects again every
// few seconds. A server stopped for a while only holds the stream up; what
// was asked for meanwhile is dropped once the server runs again.
class PulsePlayback final : public Playback {
 public:
  // Starts the thread, which connects to the server (PULSE_SERVER, or the
  // session's). The mixer must outlive the playback.
  explicit PulsePlayback(Mixer& mixer);
  ~PulsePlayback() override;

  void Wake() override { wake_.Raise(); }

 private:
  using Clock = std::chrono::steady_clock;

  void Run();
  void Connect();
  void CreateStream();
  // Ends the connection (from a timer, never inside the library's own
  // callbacks) and tries again a few seconds later.
  void ConnectAgainLater();
  void Disconnect();
  void Lost(const char* reason);
  void Uncork();
  void Cork();
  // Writes what the server asked for, the first frames silent.
  void Write(std::size_t bytes, std::size_t silent_frames);
  void Written(std::size_t frames);

  static void OnWake(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* self);
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWriteRequest(pa_stream* stream, std::size_t bytes, void* self);
  static void OnTiming(pa_stream* stream, int success, void* self);
  static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* time, void* self);

  Mixer& mixer_;
  WakeSignal wake_;
  std::atomic<bool> quitting_{false};

  // The thread's own: the library's objects are only ever touched there.
  pa_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* retry_ = nullptr;
  bool connected_once_ = false;
  bool corked_ = true;
  // Frames of silence written since the last sound: enough of them, and
  // what was heard last has left the server.
  std::size_t silent_frames_ = 0;
  // Silence written before a sound that wakes the stream.
  std::size_t lead_frames_ = 0;
  Clock::time_point last_write_{};
  // Where what still sounded when a stream went plays out unheard.
  std::array<std::int16_t, Mixer::kFadeFrames> unheard_{};

  std::thread thread_;
};

}  // namespace tarvolix
