#include "window_host.h"

#include <algorithm>
#include <cmath>

#include <QEventLoop>
#include <QString>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include "message_boxes.h"

namespace tarvolix {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kNanosecondsPerSecond = 1e9;
}  // namespace

WindowHost::WindowHost(QWidget& window) : window_(window) { since_made_.start(); }

double WindowHost::SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / kMillisecondsPerSecond;
}

double WindowHost::MonotonicSeconds() {
  return static_cast<double>(since_made_.nsecsElapsed()) / kNanosecondsPerSecond;
}

void WindowHost::ShowInformation(std::string_view text) {
  window_.update();
  ShowInformationBox(&window_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowHost::HandleEventsFor(double seconds) {
  window_.update();
  // A nested loop sleeps until an event comes, where processEvents() in a loop would spin a core.
  QEventLoop loop;
  const auto milliseconds = static_cast<int>(std::lround(std::max(seconds, 0.0) * kMillisecondsPerSecond));
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void WindowHost::Report(TickEvent event) {
  if (on_report_) on_report_(event);
}

}  // namespace tarvolix
