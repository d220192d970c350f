#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include <pulse/pulseaudio.h>

#include "game/audio/playback.h"
#include "game/audio/stream_feed.h"
#include "game/audio/wake_signal.h"
#include "sound/mixer.h"

namespace tarvolix {

// The sound server (PulseAudio, or PipeWire's PulseAudio service) through its
// own client library, on a thread of ours running the library's main loop.
//
// One playback stream, 48000 frames a second in one channel. While nothing
// plays it is corked and emptied: the server asks nothing of it and our
// thread sleeps. A sound first asks the server for the sink's latency, and
// once it answers uncorks the stream with the sound's first samples already
// written where the server allows, so no part of the sound's start is lost
// to an underrun (a stream kept open by writing nothing loses the start of
// the next data).
//
// When the server goes away the thread reports it and connects again every
// few seconds. A server stopped for a while only holds the stream up: a
// sound asked for meanwhile is too old to play by the time the server runs
// again, and is dropped (StreamFeed decides, and writes what the stream is
// given).
class PulsePlayback final : public Playback {
 public:
  // Starts the thread, which connects to the server (PULSE_SERVER, or the
  // session's). The mixer must outlive the playback.
  explicit PulsePlayback(Mixer& mixer);
  ~PulsePlayback() override;

  void Wake() override { wake_.Raise(); }

 private:
  void Run();
  void Connect();
  void CreateStream();
  // Ends the connection (from a timer, never inside the library's own
  // callbacks) and tries again a few seconds later.
  void ConnectAgainLater();
  void Disconnect();
  void Lost(const char* reason);
  // A sound waits while the stream rests: the server is asked first.
  void AskBeforeWaking();
  void Uncork();
  void Cork();
  // Writes what the server asked for.
  void Write(std::size_t bytes);

  static void OnWake(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* self);
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWriteRequest(pa_stream* stream, std::size_t bytes, void* self);
  static void OnTiming(pa_stream* stream, int success, void* self);
  static void OnAnswered(pa_stream* stream, int success, void* self);
  static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* time, void* self);

  WakeSignal wake_;
  std::atomic<bool> quitting_{false};

  // The thread's own: the library's objects are only ever touched there.
  pa_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* retry_ = nullptr;
  bool connected_once_ = false;
  // The server was asked, for a sound that waits while the stream rests.
  bool asking_ = false;
  StreamFeed feed_;

  std::thread thread_;
};

}  // namespace tarvolix
