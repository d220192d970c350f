#include "game/window_host.h"

#include <QEventLoop>
#include <QString>
#include <QWidget>

#include "game/base/message_boxes.h"
#include "game/base/window_clock.h"

namespace tarvolix {

WindowHost::WindowHost(QWidget& window, WindowClock& clock) : window_(window), clock_(clock) {}

double WindowHost::SecondsSinceMidnight() { return clock_.SecondsSinceMidnight(); }

double WindowHost::LevelSeed() { return clock_.SecondsSinceMidnight(); }

double WindowHost::MonotonicSeconds() { return clock_.MonotonicSeconds(); }

void WindowHost::ShowInformation(std::string_view text) {
  window_.update();
  ShowInformationBox(&window_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowHost::HandleEventsFor(double seconds) {
  window_.update();
  QEventLoop loop;
  clock_.RunFor(loop, seconds);
}

void WindowHost::Report(TickEvent event) {
  if (on_report_) on_report_(event);
}

}  // namespace tarvolix
