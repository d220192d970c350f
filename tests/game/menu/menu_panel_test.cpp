/*
 * Checks the main window's menu screen against a fixed layout: the window's locked size, each
 * control's name, parent, geometry and caption, the ranking's colours and fonts, pictures inside
 * sunken frames, label text that inks within its label, and canvas pixels reaching the screen as
 * exact device-pixel blocks. Each fixture test opens and shows the window through WindowTest and
 * waits until it is exposed, so geometry and grabs reflect real drawing. The last test builds a
 * bare MenuPanel, with no window, to see the captions that stand before any ranking is loaded.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "game/menu/sunken_picture.h"
#include "play/canvas.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// One expected control, looked up by object name and compared by its nearest named ancestor, its
// geometry and, unless the text is empty, its caption.
struct Place {
  QString name;
  QString parent;  // the nearest named ancestor
  QRect geometry;  // in the parent's client area
  QString text;    // empty for pictures
};

// Captions of the place column, from row 0 down to row 9.
const char* const kPlaceNames[] = {"1 ST", "2 ND", "3 RD", "4 TH", "5 TH", "6 TH", "7 TH", "8 TH", "9 TH", "10 TH"};

// The fixed controls come first, then three labels per ranking row: the place label is numbered 10
// + row, the score label row, and the PTS label 20 + row.
std::vector<Place> ExpectedPlaces() {
  std::vector<Place> places{
      {"picMain", "frmMain", {8, 8, 617, 433}, ""},
      {"Label1_0", "picMain", {0, 0, 161, 17}, "Clone of"},
      {"Label1_1", "picMain", {0, 16, 161, 33}, "TARVOLIX"},
      {"Picture2", "picMain", {8, 80, 148, 173}, ""},
      {"Picture3", "picMain", {240, 80, 361, 305}, ""},
      {"Label2", "Picture3", {0, 0, 353, 25}, "- SCORE RANKING -"},
      {"Label3_0", "picMain", {16, 280, 73, 17}, "Key Z Fire"},
      {"Label3_1", "picMain", {16, 304, 73, 17}, "Key X Bomb"},
      {"Image1", "picMain", {96, 280, 43, 43}, ""},
      {"Command1_1", "picMain", {0, 392, 81, 25}, "Exit"},
      {"Command1_0", "picMain", {528, 392, 81, 25}, "Play"},
  };
  for (int row = 0; row < 10; ++row) {
    // Rows are 24 pixels apart from y 40, so row 9 sits at 256.
    const int top = 40 + 24 * row;
    // A fresh ranking file has been loaded over the design-time captions.
    const QString score = "1000";
    places.push_back({QString("lblHall_%1").arg(10 + row), "Picture3", {24, top, 57, 17}, kPlaceNames[row]});
    places.push_back({QString("lblHall_%1").arg(row), "Picture3", {96, top, 169, 17}, score});
    places.push_back({QString("lblHall_%1").arg(20 + row), "Picture3", {288, top, 57, 17}, "PTS"});
  }
  return places;
}

// Unnamed parents are skipped, so a wrapper without an object name doesn't change the expected
// parent; the result is empty when no ancestor has a name.
QString NamedAncestor(const QWidget* widget) {
  for (const QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (!parent->objectName().isEmpty()) return parent->objectName();
  }
  return {};
}

// The caption of a label or push button; any other widget, such as a picture, gives an empty
// string.
QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  return {};
}

// The columns and rows that text would ink if nothing clipped it, drawn as the
// label draws it at the given device pixel ratio, in logical pixels relative to the label.
QRectF InkOf(const QLabel& label, qreal ratio) {
  // The margin lets ink that would spill outside the label still land inside the image, so
  // overflow is measured rather than clipped away.
  constexpr int kMargin = 100;
  const QSize logical(label.width() + 2 * kMargin, label.height() + 2 * kMargin);
  // The image holds device pixels, but its ratio lets the painter work in logical ones, as the
  // label does on screen.
  QImage image(logical * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::white);
    // Drawn into a rectangle of the label's size, offset by the margin, with the label's own font,
    // alignment and text.
    painter.drawText(QRect(QPoint(kMargin, kMargin), label.size()), static_cast<int>(label.alignment()), label.text());
  }
  // The bounds start beyond the edges so the first lit pixel sets all four; with no ink at all,
  // right and bottom stay -1.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Anything other than opaque black counts as ink, antialiased edge pixels included.
      if (image.pixel(x, y) == 0xFF000000U) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Device bounds go back to logical pixels, and the margin is taken off to make them relative to
  // the label; at ratio 2, a first lit column of 204 gives a left of 204 / 2 - 100 = 2.
  return QRectF(left / ratio - kMargin, top / ratio - kMargin, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio);
}

}  // namespace

class MenuPanelTest : public WindowTest {
 protected:
  // Showing the window and waiting for it to be exposed gives the widgets their final geometry and
  // makes grab() return drawn contents.
  void SetUp() override {
    OpenWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
};

TEST_F(MenuPanelTest, WindowKeepsItsFixedClientAreaAndHasNoMaximiseButton) {
  EXPECT_EQ(window_->windowTitle(), "Tarvolix");
  EXPECT_EQ(window_->size(), QSize(632, 446));
  // With the minimum and maximum equal to the size the window is pinned, so the resize below must
  // leave it at 632 x 446.
  EXPECT_EQ(window_->minimumSize(), QSize(632, 446));
  EXPECT_EQ(window_->maximumSize(), QSize(632, 446));
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // The menu state: the panel up, the game timer ready but off.
  EXPECT_TRUE(Parts().picMain.isVisible());
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_EQ(Parts().Timer1.interval(), 20);
  EXPECT_EQ(Parts().Timer1.timerType(), Qt::PreciseTimer);

  window_->resize(800, 600);
  EXPECT_EQ(window_->size(), QSize(632, 446));
}

TEST_F(MenuPanelTest, EveryControlHasItsPlaceAndText) {
  // Each control must exist, be visible and sit at exactly its geometry in its parent's client
  // area; an empty expected text skips the caption check.
  for (const Place& expected : ExpectedPlaces()) {
    SCOPED_TRACE(expected.name.toStdString());
    const auto* widget = window_->findChild<QWidget*>(expected.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(NamedAncestor(widget), expected.parent);
    EXPECT_EQ(widget->geometry(), expected.geometry);
    EXPECT_TRUE(widget->isVisible());
    if (!expected.text.isEmpty()) {
      EXPECT_EQ(TextOf(widget), expected.text);
    }
  }
}

TEST_F(MenuPanelTest, CreditIsOneLineThatShowsItsAmpersand) {
  const auto* credit = window_->findChild<QLabel*>("Label1_2");
  ASSERT_NE(credit, nullptr);
  // Plain text keeps the '&' literal, and with no word wrap the credit stays on one 17-pixel line.
  EXPECT_EQ(credit->geometry(), QRect(0, 48, 289, 17));
  EXPECT_TRUE(credit->text().contains('&'));
  EXPECT_EQ(credit->textFormat(), Qt::PlainText);
  EXPECT_FALSE(credit->wordWrap());
}

TEST_F(MenuPanelTest, PicturesHaveTheirInnerSizeWithinTheSunkenBorder) {
  MenuPanel& panel = Parts().picMain;
  // Contents rects 4 pixels smaller than the geometries (148 x 173 and 361 x 305) mean a 2-pixel
  // sunken border on each side.
  EXPECT_EQ(panel.Picture2()->contentsRect().size(), QSize(144, 169));
  EXPECT_EQ(panel.Picture3()->contentsRect().size(), QSize(357, 301));

  QImage picture(144, 169, QImage::Format_RGB888);
  picture.fill(QColor(0, 0, 255));
  window_->SetScoreTablePicture(picture);
  QImage pad(43, 43, QImage::Format_RGB888);
  pad.fill(QColor(255, 128, 0));
  window_->SetKeyPadPicture(pad);
  const QImage shown = window_->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  // The window offset of 8 (picMain), plus Picture2's 8,80, plus the 2-pixel border gives the
  // picture's first pixel; +145,+170 (2 + 143, 2 + 168) is its last. Points are scaled by the
  // ratio into device pixels.
  EXPECT_EQ(shown.pixelColor(QPoint(8 + 8 + 2, 8 + 80 + 2) * ratio), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(QPoint(8 + 8 + 145, 8 + 80 + 170) * ratio), QColor(0, 0, 255));
  // Image1 at 96,280 has no border, so the pad covers it from its corner through 42,42.
  EXPECT_EQ(shown.pixelColor(QPoint(8 + 96, 8 + 280) * ratio), QColor(255, 128, 0));
  EXPECT_EQ(shown.pixelColor(QPoint(8 + 96 + 42, 8 + 280 + 42) * ratio), QColor(255, 128, 0));
}

TEST_F(MenuPanelTest, RankingRowsHaveTheirColoursAndFonts) {
  const QColor yellow(255, 255, 0), cyan(128, 255, 255), blue(128, 128, 255);
  // Rows 0 to 2 are yellow, 3 to 5 cyan and 6 to 9 blue; index % 10 gives the row for each of the
  // three columns of 30 labels.
  const QColor row_colours[10] = {yellow, yellow, yellow, cyan, cyan, cyan, blue, blue, blue, blue};
  for (int index = 0; index < 30; ++index) {
    SCOPED_TRACE(index);
    const auto* label = window_->findChild<QLabel*>(QString("lblHall_%1").arg(index));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), row_colours[index % 10]);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
    EXPECT_FALSE(label->autoFillBackground());
  }
  const auto* heading = window_->findChild<QLabel*>("Label2");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(255, 128, 0));
  EXPECT_EQ(heading->font().pixelSize(), 19);
  EXPECT_TRUE(heading->font().bold());
  EXPECT_TRUE(heading->alignment().testFlag(Qt::AlignHCenter));
}

// A face wider than Tahoma must not cut a label's text off.
TEST_F(MenuPanelTest, EveryLabelTextFitsItsPlaceAtThisScreensPixelRatio) {
  const qreal ratio = window_->devicePixelRatioF();
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    // Pictures and captionless labels have no ink to measure.
    if (label->text().isEmpty()) continue;
    SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
    const QRectF ink = InkOf(*label, ratio);
    // The ink box must lie between 0 and the label's width and height, so no edge of a glyph is
    // cut.
    EXPECT_GE(ink.left(), 0);
    EXPECT_GE(ink.top(), 0);
    EXPECT_LE(ink.right(), label->width());
    EXPECT_LE(ink.bottom(), label->height());
  }
  for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
    // Each button's text advance must be strictly less than its width minus 8, which leaves room
    // for the frame and padding.
    EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 8);
  }
}

// Each canvas pixel reaches the screen as one exact block of device pixels: no smoothing, no shift.
TEST_F(MenuPanelTest, CanvasShowsPixelForPixel) {
  Canvas& canvas = *Parts().canvas;
  const Colour colours[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), kNearWhite};
  // The strips outside the panel: the top left corner and the right edge.
  const QPoint corners[] = {{0, 0}, {626, 100}};
  for (const QPoint corner : corners) {
    for (int y = 0; y < 6; ++y) {
      // (x + y) % 4 cycles four colours along the diagonals, so any two side-by-side pixels differ
      // and a one-pixel shift or a blur shows.
      for (int x = 0; x < 6; ++x) canvas.PSet(corner.x() + x, corner.y() + y, colours[(x + y) % 4]);
    }
  }
  window_->update();
  const QImage shown = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The block check needs a whole ratio; the size check confirms the grab is 632 x 446 scaled by
  // that ratio.
  const int ratio = static_cast<int>(shown.devicePixelRatio());
  ASSERT_EQ(shown.size(), QSize(632, 446) * ratio);
  for (const QPoint corner : corners) {
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const std::uint32_t expected = PixelFromColour(colours[(x + y) % 4]);
        // Every device pixel in the ratio x ratio block of a canvas pixel must equal that colour's
        // pixel value exactly.
        for (int dy = 0; dy < ratio; ++dy) {
          for (int dx = 0; dx < ratio; ++dx) {
            const QPoint device((corner.x() + x) * ratio + dx, (corner.y() + y) * ratio + dy);
            ASSERT_EQ(shown.pixel(device), expected) << "at " << device.x() << "," << device.y();
          }
        }
      }
    }
  }
}

}  // namespace tarvolix

namespace tarvolix {

// What the score column shows until a ranking has been loaded into it.
TEST(MenuPanelCaptions, ScoreColumnHasItsDesignTimeCaptions) {
  // A bare parent widget with no main window, so the panel shows only what it is built with.
  QWidget window;
  MenuPanel panel(&window);
  for (int row = 0; row < 10; ++row) {
    // Row 0 carries the long sample score, and every other row carries "1 TH".
    EXPECT_EQ(panel.Picture3()->lblHall(row)->text(), row == 0 ? "9.999.999.999.999" : "1 TH") << row;
  }
}

}  // namespace tarvolix
