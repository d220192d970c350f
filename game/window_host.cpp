/*
 * Gives the game its window: both the box and the timed wait first ask for a repaint, and the wait
 * runs a local event loop through the WindowClock.
 */
#include "game/window_host.h"

#include <QEventLoop>
#include <QString>
#include <QWidget>

#include "game/base/message_boxes.h"
#include "game/base/window_clock.h"

namespace tarvolix {

WindowHost::WindowHost(QWidget& window, WindowClock& clock) : ClockedHost(clock), window_(window) {}

void WindowHost::ShowInformation(std::string_view text) {
  window_.update();
  ShowInformationBox(&window_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowHost::HandleEventsFor(double seconds) {
  window_.update();
  QEventLoop loop;
  Clock().RunFor(loop, seconds);
}

}  // namespace tarvolix
