/*
 * Hosts a replayed game in the window. Each wait runs the window's events in a nested event loop
 * for the time given, and the level-end message is held on screen for kMessageSeconds. Once Hurry
 * is called, every wait ends at once and its seconds go into skipped_, so MonotonicSeconds still
 * moves on as if the wait had passed.
 */
#include "replay_host.h"

#include <algorithm>
#include <cmath>

#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace tarvolix {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kNanosecondsPerSecond = 1e9;
}  // namespace

ReplayHost::ReplayHost(QWidget& window) : window_(window) { since_made_.start(); }

double ReplayHost::SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / kMillisecondsPerSecond;
}

double ReplayHost::MonotonicSeconds() {
  // Nanoseconds since the host was made, plus the skipped waits: for example, 3e9 ns with 1.5 s
  // skipped gives 4.5 s.
  return static_cast<double>(since_made_.nsecsElapsed()) / kNanosecondsPerSecond + skipped_;
}

void ReplayHost::ShowInformation(std::string_view text) {
  if (hurried_) return;
  message_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  Wait(kMessageSeconds);
  message_.clear();
  window_.update();
}

void ReplayHost::HandleEventsFor(double seconds) {
  if (hurried_) {
    skipped_ += std::max(seconds, 0.0);
    return;
  }
  Wait(seconds);
}

void ReplayHost::Report(TickEvent event) {
  if (on_report_) on_report_(event);
}

void ReplayHost::Hurry() {
  hurried_ = true;
  if (waiting_ != nullptr) waiting_->quit();
}

void ReplayHost::Wait(double seconds) {
  window_.update();
  // A nested loop sleeps until an event comes, as the game's own waits do.
  QEventLoop loop;
  waiting_ = &loop;
  // Negative waits become 0 ms, and the rest round to the nearest millisecond: 0.0015 s gives 2
  // ms.
  const auto milliseconds = static_cast<int>(std::lround(std::max(seconds, 0.0) * kMillisecondsPerSecond));
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  waiting_ = nullptr;
}

}  // namespace tarvolix
