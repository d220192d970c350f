#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "menu/menu_panel.h"
#include "menu/sunken_picture.h"
#include "present/design_layout.h"
#include "window_fixture.h"

namespace tarvolix {

// Shown at twice its design, the panel's places, texts and pictures are all
// twice their size; back at its design it looks exactly as before.
TEST_F(WindowTest, PanelAtTwiceItsDesignAndBackAsBuilt) {
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  MenuPanel& panel = window_->picMain();
  const QImage before = window_->grab().toImage();
  const QLabel* title = window_->findChild<QLabel*>("Label1_1");
  const QLabel* score_table = panel.Picture2()->Client();
  ASSERT_NE(title, nullptr);
  const int title_pixels = title->font().pixelSize();
  const QImage picture = score_table->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = window_->devicePixelRatioF();

  DesignLayout layout(panel);
  layout.Show(QPointF(0, 0), 2, static_cast<int>(2 * ratio), ratio);
  EXPECT_EQ(panel.geometry(), QRect(16, 16, 1234, 866));
  EXPECT_EQ(panel.Command1(MenuPanel::kPlayButton)->geometry(), QRect(1056, 784, 162, 50));
  EXPECT_EQ(title->geometry(), QRect(0, 32, 322, 66));
  EXPECT_EQ(title->font().pixelSize(), 2 * title_pixels);
  const QPixmap enlarged = score_table->pixmap();
  EXPECT_EQ(enlarged.deviceIndependentSize(), QSizeF(picture.size() * 2));
  const QImage shown = enlarged.toImage().convertToFormat(QImage::Format_RGB32);
  const int block = static_cast<int>(2 * ratio);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      ASSERT_EQ(shown.pixel(x, y), picture.pixel(x / block, y / block)) << "at " << x << "," << y;
    }
  }

  layout.Show(QPointF(0, 0), 1, static_cast<int>(ratio), ratio);
  EXPECT_EQ(title->font().pixelSize(), title_pixels);
  EXPECT_EQ(window_->grab().toImage(), before);
}

}  // namespace tarvolix
