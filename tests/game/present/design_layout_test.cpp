#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "game/menu/menu_panel.h"
#include "game/menu/sunken_picture.h"
#include "game/present/design_layout.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

// Shown at twice its design, the panel's places, texts and pictures are all
// twice their size; back at its design it looks exactly as before.
TEST_F(WindowTest, PanelAtTwiceItsDesignAndBackAsBuilt) {
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  MenuPanel& panel = Parts().picMain;
  const QImage before = window_->grab().toImage();
  const QLabel* title = window_->findChild<QLabel*>("Label1_1");
  const QLabel* score_table = panel.Picture2()->Client();
  ASSERT_NE(title, nullptr);
  const int title_pixels = title->font().pixelSize();
  // As the window shows it: at a ratio of 2 already in blocks of 2 x 2.
  const QPixmap shown_before = score_table->pixmap();
  const QImage picture = shown_before.toImage().convertToFormat(QImage::Format_RGB32);
  const int picture_ratio = static_cast<int>(shown_before.devicePixelRatio());
  const QSize design = shown_before.deviceIndependentSize().toSize();
  const qreal ratio = window_->devicePixelRatioF();

  DesignLayout layout(panel);
  layout.Show(QPointF(0, 0), 2, static_cast<int>(2 * ratio), ratio);
  EXPECT_EQ(panel.geometry(), QRect(16, 16, 1234, 866));
  EXPECT_EQ(panel.Command1(MenuPanel::kPlayButton)->geometry(), QRect(1056, 784, 162, 50));
  EXPECT_EQ(title->geometry(), QRect(0, 32, 322, 66));
  EXPECT_EQ(title->font().pixelSize(), 2 * title_pixels);
  const QPixmap enlarged = score_table->pixmap();
  EXPECT_EQ(enlarged.deviceIndependentSize(), QSizeF(design * 2));
  const QImage shown = enlarged.toImage().convertToFormat(QImage::Format_RGB32);
  const int block = static_cast<int>(2 * ratio);
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      ASSERT_EQ(shown.pixel(x, y), picture.pixel(x / block * picture_ratio, y / block * picture_ratio))
          << "at " << x << "," << y;
    }
  }

  layout.Show(QPointF(0, 0), 1, static_cast<int>(ratio), ratio);
  EXPECT_EQ(title->font().pixelSize(), title_pixels);
  EXPECT_EQ(window_->grab().toImage(), before);
}

}  // namespace tarvolix

namespace tarvolix {

namespace {

// The widget as shown, in device pixels.
QImage Shown(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

// The score-table box holds a picture inside a sunken frame. Shown at twice
// its design, frame and picture alike are the design as shown before, each
// device pixel a 2 x 2 block: the frame grows with the rest, no thin line
// with a gap inside. At a ratio of 2 the design itself is shown so, each
// pixel of the picture a block, never smoothed.
TEST_F(WindowTest, FrameAndPictureGrowAsExactBlocksOfTheDesignAsShown) {
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  SunkenPicture& box = *Parts().picMain.Picture2();
  const QImage design = Shown(box);
  const int ratio = static_cast<int>(window_->devicePixelRatioF());
  ASSERT_EQ(design.size(), QSize(148, 173) * ratio);
  // The picture inside the frame: each design pixel one block of ratio x ratio.
  for (int y = 2 * ratio; y < 171 * ratio; ++y) {
    for (int x = 2 * ratio; x < 146 * ratio; ++x) {
      ASSERT_EQ(design.pixel(x, y), design.pixel(x / ratio * ratio, y / ratio * ratio)) << "at " << x << "," << y;
    }
  }

  DesignLayout layout(Parts().picMain);
  layout.Show(QPointF(0, 0), 2, 2 * ratio, ratio);
  const QImage twice = Shown(box);
  ASSERT_EQ(twice.size(), design.size() * 2);
  for (int y = 0; y < twice.height(); ++y) {
    for (int x = 0; x < twice.width(); ++x) {
      ASSERT_EQ(twice.pixel(x, y), design.pixel(x / 2, y / 2)) << "at " << x << "," << y;
    }
  }

  // At a scale that is not a whole number the picture takes its share of device pixels.
  layout.Show(QPointF(0, 0), 1.72, 1.72 * ratio, ratio);
  const QPixmap picture = box.Client()->pixmap();
  EXPECT_EQ(picture.size(), QSize(qRound(144 * 1.72 * ratio), qRound(169 * 1.72 * ratio)));
  EXPECT_EQ(Shown(box).size(), box.size() * ratio);
}

}  // namespace tarvolix

namespace tarvolix {

// The key help named anew while the panel is shown at twice its design: the
// new text at twice its own fitted size, and back at the design, that design.
TEST_F(WindowTest, AChangeToTheDesignShownTwiceItsSizeIsKeptAtTheDesign) {
  OpenWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  MenuPanel& panel = Parts().picMain;
  QLabel* fire_help = panel.Label3(0);
  const QRect place = fire_help->geometry();
  const qreal ratio = window_->devicePixelRatioF();
  DesignLayout layout(panel);
  layout.Show(QPointF(0, 0), 2, static_cast<int>(2 * ratio), ratio);
  QFont design_font;
  layout.ChangeDesign([&] {
    EXPECT_EQ(fire_help->geometry(), place) << "changed at the design's scale";
    panel.ShowKeyNames(QStringLiteral("Right Shift"), QStringLiteral("X"));
    design_font = fire_help->font();
  });
  EXPECT_EQ(fire_help->text(), "Key Right Shift Fire");
  // A long name is made smaller to stay within the label's place.
  EXPECT_LE(QFontMetricsF(design_font).horizontalAdvance(fire_help->text()), place.width());
  EXPECT_EQ(fire_help->geometry(), QRect(2 * place.x(), 2 * place.y(), 2 * place.width(), 2 * place.height()));
  EXPECT_EQ(fire_help->font().pixelSize(), 2 * design_font.pixelSize());
  layout.Show(QPointF(0, 0), 1, static_cast<int>(ratio), ratio);
  EXPECT_EQ(fire_help->geometry(), place);
  EXPECT_EQ(fire_help->font(), design_font);
  EXPECT_EQ(fire_help->text(), "Key Right Shift Fire");
}

}  // namespace tarvolix
