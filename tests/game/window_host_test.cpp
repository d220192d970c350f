/*
 * Tests of the window's host on a shown, active window. The information box's title, text, icon
 * and buttons are checked through a ModalBoxAnswerer. A wait must still pass key events to the
 * game's held-key flags. Clock readings and waits must go through the test's manual clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

class WindowHostTest : public WindowTest {
 protected:
  // Each test starts with the window active, so the posted key events and modal boxes have a
  // window to go to.
  void SetUp() override {
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
};

TEST_F(WindowHostTest, InformationBoxCarriesTheTitleAndWaitsForOk) {
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  Parts().host.ShowInformation("You have arrived to the base, ready for the next level");
  ASSERT_EQ(answerer.Seen().size(), 1U);
  EXPECT_EQ(answerer.Seen()[0].title, "Tarvolix");
  EXPECT_EQ(answerer.Seen()[0].text, "You have arrived to the base, ready for the next level");
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Information);
  EXPECT_EQ(answerer.Seen()[0].buttons, QMessageBox::Ok);
}

// The game-over wait: keys keep reaching the held-key flags while it lasts.
TEST_F(WindowHostTest, WaitHandlesTheWindowsKeys) {
  // The key press is posted to the Play button, found by its object name, so it is only delivered
  // once the wait processes events.
  auto* play = window_->findChild<QPushButton*>("Command1_0");
  QCoreApplication::postEvent(play, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
  Parts().host.HandleEventsFor(0.05);
  EXPECT_EQ(State().DownHeld, kTrue);
}

// The host reads the window's clock and waits on it.
TEST_F(WindowHostTest, ReadsAndWaitsOnTheWindowsClock) {
  EXPECT_EQ(Parts().host.SecondsSinceMidnight(), clock_.SecondsSinceMidnight());
  const double before = Parts().host.MonotonicSeconds();
  std::vector<double> waits;
  // Each wait the host makes is recorded, to show that it waits on the manual clock and not on
  // real time.
  clock_.OnWait([&](double seconds) { waits.push_back(seconds); });
  Parts().host.HandleEventsFor(0.05);
  EXPECT_EQ(waits, std::vector<double>{0.05});
  // Exact equality is expected: the monotonic time moves by just the waited 0.05 seconds, with no
  // real time added.
  EXPECT_EQ(Parts().host.MonotonicSeconds() - before, 0.05);
}

}  // namespace tarvolix
