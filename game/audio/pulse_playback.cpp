#include "game/audio/pulse_playback.h"

#include <pthread.h>

#include <cstdint>
#include <span>

#include <SDL.h>

#include "sound/synthesizer.h"

namespace tarvolix {

namespace {

// The latency asked of the server, its buffer and the sink's together:
// 2048 frames, 42.7 ms at 48000 Hz. In busy play beside two CPU-bound
// processes on a loaded machine 1024 and 1536 frames still dropped out
// (the server asked for the next samples after the stream had run dry);
// 2048 hardly ever did.
constexpr std::uint32_t kTargetFrames = 2048;
// A server that went away is looked for again this often.
constexpr pa_usec_t kConnectAgainAfter = 3 * PA_USEC_PER_SEC;
// Silence before a sound that wakes the stream: how far the sink plays ahead,
// and a millisecond more. Until the server has said, the latency asked for.
constexpr pa_usec_t kLeadMargin = 1000;
constexpr std::size_t kFirstLeadFrames = kTargetFrames;

template <typename Operation>
void Forget(Operation* operation) {
  if (operation != nullptr) pa_operation_unref(operation);
}

}  // namespace

PulsePlayback::PulsePlayback(Mixer& mixer) : feed_(mixer), thread_(&PulsePlayback::Run, this) {}

PulsePlayback::~PulsePlayback() {
  quitting_.store(true, std::memory_order_release);
  wake_.Raise();
  thread_.join();
}

void PulsePlayback::Run() {
  // Named, so that its wakeups can be told apart from outside.
  pthread_setname_np(pthread_self(), "tarvolix-sound");
  // As SDL does for its own audio threads: a higher priority where the
  // system allows it (directly, or through RealtimeKit), else none.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
  loop_ = pa_mainloop_new();
  api_ = pa_mainloop_get_api(loop_);
  pa_io_event* wake = api_->io_new(api_, wake_.Fd(), PA_IO_EVENT_INPUT, &PulsePlayback::OnWake, this);
  Connect();
  while (!quitting_.load(std::memory_order_acquire)) {
    if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) break;
  }
  Disconnect();
  if (retry_ != nullptr) api_->time_free(retry_);
  api_->io_free(wake);
  pa_mainloop_free(loop_);
  // The priority may have left an error text of SDL's for this thread.
  SDL_TLSCleanup();
}

void PulsePlayback::OnWake(pa_mainloop_api* /*api*/, pa_io_event* /*event*/, int /*fd*/, pa_io_event_flags_t /*flags*/,
                           void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  playback.wake_.Take();
  if (playback.quitting_.load(std::memory_order_acquire)) return pa_mainloop_quit(playback.loop_, 0);
  const bool ready = playback.stream_ != nullptr && pa_stream_get_state(playback.stream_) == PA_STREAM_READY;
  if (ready && !playback.asking_ && playback.feed_.WakeWanted()) playback.AskBeforeWaking();
}

void PulsePlayback::Connect() {
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
  context_ = pa_context_new_with_proplist(api_, "Tarvolix", properties);
  pa_proplist_free(properties);
  pa_context_set_state_callback(context_, &PulsePlayback::OnContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    Lost(pa_strerror(pa_context_errno(context_)));
  }
}

void PulsePlayback::OnContextState(pa_context* context, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: playback.CreateStream(); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: playback.Lost(pa_strerror(pa_context_errno(context))); break;
    default: break;
  }
}

void PulsePlayback::CreateStream() {
  const pa_sample_spec format{PA_SAMPLE_S16NE, kSampleRate, 1};
  stream_ = pa_stream_new(context_, "Sound effects", &format, nullptr);
  if (stream_ == nullptr) return Lost(pa_strerror(pa_context_errno(context_)));
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = kTargetFrames * sizeof(std::int16_t);
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  pa_stream_set_state_callback(stream_, &PulsePlayback::OnStreamState, this);
  pa_stream_set_write_callback(stream_, &PulsePlayback::OnWriteRequest, this);
  // Not corked at first: a null sink woke by a stream that was corked before
  // it ever ran held it up for two seconds; one that has run wakes at once.
  const auto flags = PA_STREAM_ADJUST_LATENCY;
  if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
    Lost(pa_strerror(pa_context_errno(context_)));
  }
}

void PulsePlayback::OnStreamState(pa_stream* stream, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      // It plays silence until the first rest.
      playback.connected_once_ = true;
      playback.asking_ = false;
      playback.feed_.Started();
      playback.feed_.SetLead(kFirstLeadFrames);
      playback.SetResting(false);
      Forget(pa_stream_update_timing_info(stream, &PulsePlayback::OnTiming, self));
      playback.Report(State::kPlaying);
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: playback.Lost(pa_strerror(pa_context_errno(playback.context_))); break;
    default: break;
  }
}

void PulsePlayback::Lost(const char* reason) {
  feed_.Stopped();
  SetResting(true);
  if (!connected_once_) {
    if (CurrentState() != State::kNoServer) Report(State::kNoServer, reason);
    return;
  }
  if (CurrentState() != State::kLost) Report(State::kLost, reason);
  ConnectAgainLater();
}

void PulsePlayback::ConnectAgainLater() {
  if (retry_ != nullptr) return;
  timeval when{};
  pa_timeval_add(pa_gettimeofday(&when), kConnectAgainAfter);
  retry_ = api_->time_new(api_, &when, &PulsePlayback::OnRetry, this);
}

void PulsePlayback::OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* /*time*/, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  api->time_free(event);
  playback.retry_ = nullptr;
  playback.Disconnect();
  playback.Connect();
}

void PulsePlayback::Disconnect() {
  if (stream_ != nullptr) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
}

// Written at once, a sound would be heard whenever a stopped server runs
// again, seconds late; so the server is asked first (how far the sink plays
// ahead, which may have changed), and its answer tells it runs.
void PulsePlayback::AskBeforeWaking() {
  asking_ = true;
  SetResting(false);
  Forget(pa_stream_update_timing_info(stream_, &PulsePlayback::OnAnswered, this));
}

void PulsePlayback::OnAnswered(pa_stream* stream, int success, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  playback.asking_ = false;
  OnTiming(stream, success, self);
  if (pa_stream_get_state(stream) != PA_STREAM_READY || !playback.feed_.Resting()) return;
  if (playback.feed_.Wake()) return playback.Uncork();
  playback.SetResting(true);
}

// The sound's first samples are in the stream before it runs again, after
// as much silence as the sink plays ahead: a stream that joins a running sink
// loses that much of its start (a null sink lost 4 ms of 4). Where the server
// has not yet asked for anything since the rest, the silence and the sound
// go with its first request.
void PulsePlayback::Uncork() {
  const std::size_t writable = pa_stream_writable_size(stream_);
  if (writable != static_cast<std::size_t>(-1)) Write(writable);
  Forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
}

// Emptied as well: the next sound is not held up behind silence. How far
// the sink plays ahead may have changed with other streams: asked again.
void PulsePlayback::Cork() {
  SetResting(true);
  Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
  Forget(pa_stream_flush(stream_, nullptr, nullptr));
  Forget(pa_stream_update_timing_info(stream_, &PulsePlayback::OnTiming, this));
}

void PulsePlayback::OnTiming(pa_stream* stream, int success, void* self) {
  const pa_timing_info* timing = pa_stream_get_timing_info(stream);
  if (success == 0 || timing == nullptr) return;
  const pa_usec_t ahead = timing->configured_sink_usec + kLeadMargin;
  static_cast<PulsePlayback*>(self)->feed_.SetLead(static_cast<std::size_t>(ahead * kSampleRate / PA_USEC_PER_SEC));
}

void PulsePlayback::OnWriteRequest(pa_stream* /*stream*/, std::size_t bytes, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  if (playback.feed_.Resting()) return;
  playback.feed_.Requested();
  playback.Write(bytes);
  if (playback.feed_.Rest()) playback.Cork();
}

// Renders straight into the library's buffers: nothing allocated, locked or
// waited for here.
void PulsePlayback::Write(std::size_t bytes) {
  while (bytes >= sizeof(std::int16_t)) {
    void* data = nullptr;
    std::size_t size = bytes;
    if (pa_stream_begin_write(stream_, &data, &size) < 0 || data == nullptr) return;
    size -= size % sizeof(std::int16_t);
    if (size == 0) return;
    feed_.Fill(std::span<std::int16_t>(static_cast<std::int16_t*>(data), size / sizeof(std::int16_t)));
    if (pa_stream_write(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    bytes -= size;
  }
}

}  // namespace tarvolix
