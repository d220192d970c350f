#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "game/menu/menu_panel.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

// F11 goes fullscreen and keeps the choice; F11 again brings back the fixed
// window exactly as it was, down to its pixels.
TEST_F(WindowTest, F11TogglesFullscreenKeepsTheChoiceAndComesBackAsBefore) {
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const QImage before = window_->grab().toImage();

  QTest::keyClick(window_->windowHandle(), Qt::Key_F11);
  EXPECT_TRUE(window_->isFullScreen());
  EXPECT_TRUE(settings_.Fullscreen());
  EXPECT_TRUE(PlayerSettings(settings_.File()).Fullscreen());
  // The offscreen platform gives a fullscreen window its whole screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() != QSize(632, 446); }));
  const QRectF field = FieldRect();
  EXPECT_TRUE(QRectF(window_->rect()).contains(field.center()));
  // The panel goes with the field.
  EXPECT_TRUE(field.toAlignedRect().contains(Parts().picMain.geometry()));
  EXPECT_NE(Parts().picMain.pos(), QPoint(8, 8));

  QTest::keyClick(window_->windowHandle(), Qt::Key_F11);
  EXPECT_FALSE(window_->isFullScreen());
  EXPECT_FALSE(PlayerSettings(settings_.File()).Fullscreen());
  EXPECT_EQ(window_->size(), QSize(632, 446));
  EXPECT_EQ(window_->minimumSize(), QSize(632, 446));
  EXPECT_EQ(window_->maximumSize(), QSize(632, 446));
  EXPECT_EQ(FieldRect(), QRectF(0, 0, 632, 446));
  EXPECT_EQ(window_->grab().toImage(), before);
}

// A window opened with fullscreen chosen opens fullscreen.
TEST_F(WindowTest, StoredFullscreenChoiceOpensFullscreen) {
  settings_.SetFullscreen(true);
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  EXPECT_TRUE(window_->isFullScreen());
}

}  // namespace tarvolix
