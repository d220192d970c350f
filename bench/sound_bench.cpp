// The sound's cost and speed, printed as "name=value" lines:
//
//   synthesis_ms          making every sound of the game from its text (as at start)
//   render_us_mean/_p99   one 512-frame buffer of the mixer, headless, with
//                         requests arriving as in busy play
//   render_allocations    heap allocations in those renders (goal 0)
//   rest_latency_ms_*     a request to the stream at rest: from Play until
//                         the mixer takes it, i.e. its first samples leave
//   play_latency_ms_*     the same while the stream is already playing
//   shot_through_ms_*     a shot (92 ms long) woken from rest: from Play until
//                         its last samples have left the mixer; a stalled
//                         stream would show here
//   device_allocations    operator new calls in the whole process while the
//                         stream plays and the main thread only waits: the
//                         playback's thread is the only code of ours running
//
// The stream part needs a sound server (scripts/bench starts one of its own);
// without one only the headless figures are printed.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "bench/allocation_counter.h"
#include "game/audio/pulse_playback.h"
#include "sound/game_sounds.h"
#include "sound/mixer.h"

namespace tarvolix::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeadlessBuffers = 20000;
constexpr std::size_t kBufferFrames = 512;
constexpr int kLatencyTrials = 60;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void PrintStats(const char* name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("%s_median=%.3f\n%s_max=%.3f\n", name, values[values.size() / 2], name, values.back());
}

void Headless(const SoundBank& bank) {
  Mixer mixer(bank);
  std::vector<std::int16_t> buffer(kBufferFrames);
  std::mt19937 random(1);
  std::vector<double> times;
  times.reserve(kHeadlessBuffers);
  std::size_t allocations = 0;
  for (int i = 0; i < kHeadlessBuffers; ++i) {
    // Busy play: a new sound every few buffers, now and then all of them stopped.
    if (i % 3 == 0) mixer.Play(random() % bank.size());
    if (i % 500 == 0) mixer.StopAll();
    const std::size_t before = AllocationCount();
    const Clock::time_point start = Clock::now();
    mixer.Render(buffer);
    times.push_back(Milliseconds(Clock::now() - start) * 1000);
    allocations += AllocationCount() - before;
  }
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  // The 99th percentile: the slowest few are the machine's other work, not the mixer's.
  std::printf("render_us_mean=%.3f\nrender_us_p99=%.3f\nrender_allocations=%zu\n", sum / kHeadlessBuffers,
              times[times.size() * 99 / 100], allocations);
}

// From Play to the render that takes the request.
double Latency(Mixer& mixer, Playback& playback, SoundId sound) {
  const std::uint64_t taken = mixer.RequestsTaken();
  const Clock::time_point start = Clock::now();
  mixer.Play(static_cast<std::size_t>(sound));
  playback.Wake();
  while (mixer.RequestsTaken() == taken) std::this_thread::yield();
  return Milliseconds(Clock::now() - start);
}

void WaitUntilIdle(const Mixer& mixer) {
  while (!mixer.Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void WaitUntilResting(const Playback& playback) {
  while (!playback.Resting()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int OnDevice(const SoundBank& bank) {
  Mixer mixer(bank);
  PulsePlayback playback(mixer);
  const Clock::time_point asked = Clock::now();
  while (playback.CurrentState() == Playback::State::kStarting && Clock::now() - asked < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (playback.CurrentState() != Playback::State::kPlaying) {
    std::fprintf(stderr, "sound_bench: no sound server: %s\n", playback.Reason().c_str());
    return 1;
  }
  // A new stream plays silence first and rests once that has been heard (a
  // null sink takes up to two seconds for the first of it).
  WaitUntilResting(playback);
  std::mt19937 random(2);
  std::vector<double> at_rest;
  std::vector<double> through;
  at_rest.reserve(kLatencyTrials);
  through.reserve(kLatencyTrials);
  for (int i = 0; i < kLatencyTrials; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 20));
    const Clock::time_point start = Clock::now();
    at_rest.push_back(Latency(mixer, playback, SoundId::kShot));
    while (!mixer.Idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    through.push_back(Milliseconds(Clock::now() - start));
    WaitUntilResting(playback);
  }
  PrintStats("rest_latency_ms", at_rest);
  PrintStats("shot_through_ms", through);

  // Kept playing by a long sound; requests at times unrelated to the buffers.
  std::vector<double> playing;
  playing.reserve(kLatencyTrials);
  const std::size_t allocations_before = AllocationCount();
  for (int i = 0; i < kLatencyTrials; ++i) {
    if (i % 20 == 0) Latency(mixer, playback, SoundId::kGameOver);
    std::this_thread::sleep_for(std::chrono::microseconds(15000 + random() % 10000));
    playing.push_back(Latency(mixer, playback, SoundId::kShot));
  }
  WaitUntilIdle(mixer);
  std::printf("device_allocations=%zu\n", AllocationCount() - allocations_before);
  WaitUntilResting(playback);
  PrintStats("play_latency_ms", playing);
  return 0;
}

}  // namespace
}  // namespace tarvolix::bench

int main() {
  using namespace tarvolix;
  const auto start = bench::Clock::now();
  const GameSounds sounds = MakeGameSounds();
  std::printf("synthesis_ms=%.2f\n", bench::Milliseconds(bench::Clock::now() - start));
  if (!sounds.error.empty()) {
    std::fprintf(stderr, "sound_bench: %s\n", sounds.error.c_str());
    return 1;
  }
  bench::Headless(sounds.bank);
  std::fflush(stdout);
  return bench::OnDevice(sounds.bank);
}
