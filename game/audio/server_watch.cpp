/*
 * Watches for a PulseAudio sound server on a thread of its own that runs the library's main loop.
 * Connect opens a context without spawning a server. When the context is ready, found_flag_ is set
 * and found_ is raised. When it fails or ends, TryAgainLater sets one timer, and three seconds
 * later that timer disconnects and connects again. The destructor raises quit_, whose io event
 * stops the loop, and joins the thread, which then drops the context and any pending timer.
 */
#include "game/audio/server_watch.h"

#include <pthread.h>

namespace tarvolix {

namespace {

// As often as a server that went away is looked for.
constexpr pa_usec_t kLookEvery = 3 * PA_USEC_PER_SEC;

}  // namespace

ServerWatch::ServerWatch() : thread_(&ServerWatch::Run, this) {}

ServerWatch::~ServerWatch() {
  quit_.Raise();
  thread_.join();
}

void ServerWatch::Run() {
  pthread_setname_np(pthread_self(), "tarvolix-watch");
  loop_ = pa_mainloop_new();
  api_ = pa_mainloop_get_api(loop_);
  pa_io_event* quit = api_->io_new(api_, quit_.Fd(), PA_IO_EVENT_INPUT, &ServerWatch::OnQuit, this);
  Connect();
  pa_mainloop_run(loop_, nullptr);
  Disconnect();
  // A timer still pending at quit must be freed before the loop it belongs to.
  if (retry_ != nullptr) api_->time_free(retry_);
  api_->io_free(quit);
  pa_mainloop_free(loop_);
}

void ServerWatch::OnQuit(pa_mainloop_api* /*api*/, pa_io_event* /*event*/, int /*fd*/, pa_io_event_flags_t /*flags*/,
                         void* self) {
  pa_mainloop_quit(static_cast<ServerWatch*>(self)->loop_, 0);
}

// The desktop starts its sound server, not a game: never spawned from here.
void ServerWatch::Connect() {
  context_ = pa_context_new(api_, "Tarvolix");
  pa_context_set_state_callback(context_, &ServerWatch::OnContextState, this);
  // A connect that fails at once takes the same path as a later failure.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) TryAgainLater();
}

void ServerWatch::OnContextState(pa_context* context, void* self) {
  auto& watch = *static_cast<ServerWatch*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      // The flag is stored before the raise, so a reader woken by found_ sees it set.
      watch.found_flag_.store(true, std::memory_order_release);
      watch.found_.Raise();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: watch.TryAgainLater(); break;
    default: break;
  }
}

// The connection ends from a timer, never inside the library's own callbacks.
void ServerWatch::TryAgainLater() {
  // Only one timer at a time: a failure while one is waiting is covered by it.
  if (retry_ != nullptr) return;
  timeval when{};
  pa_timeval_add(pa_gettimeofday(&when), kLookEvery);
  retry_ = api_->time_new(api_, &when, &ServerWatch::OnRetry, this);
}

void ServerWatch::OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* /*time*/, void* self) {
  auto& watch = *static_cast<ServerWatch*>(self);
  api->time_free(event);
  watch.retry_ = nullptr;
  // The old context and its callback are dropped before a fresh one is made.
  watch.Disconnect();
  watch.Connect();
}

void ServerWatch::Disconnect() {
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

}  // namespace tarvolix
