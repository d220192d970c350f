// The toolkit's floor: what showing a 632 x 446 picture 50 times a second
// costs when nothing else happens. The same kind of window as the game's
// (fixed size, opaque paint, an RGB32 image drawn unsmoothed), cleared and
// shown on every tick of a precise 20 ms timer. Runs until it is ended.
//
//   paint_floor                the 632 x 446 window; under QT_SCALE_FACTOR=2
//                              the toolkit scales the picture to the screen
//   paint_floor --fullscreen   fullscreen, the picture scaled by the toolkit to
//                              the largest whole number of device pixels per
//                              pixel that fits, centred on black

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 632;
constexpr int kHeight = 446;
constexpr int kIntervalMs = 20;

class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(bool fullscreen) : fullscreen_(fullscreen), image_(kWidth, kHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Paint floor"));
    if (!fullscreen_) setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::black);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
      image_.fill(Qt::black);
      update(Field());
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect field = Field();
    if (fullscreen_) {
      for (const QRect& bar : QRegion(rect()).subtracted(field)) painter.fillRect(bar, Qt::black);
    }
    painter.drawImage(field, image_);
  }

 private:
  // Where the picture is shown, in logical pixels.
  QRect Field() const {
    if (!fullscreen_) return {0, 0, kWidth, kHeight};
    const qreal ratio = devicePixelRatioF();
    const int scale = std::max(1, std::min(static_cast<int>(width() * ratio) / kWidth,
                                           static_cast<int>(height() * ratio) / kHeight));
    const QSize shown(qRound(kWidth * scale / ratio), qRound(kHeight * scale / ratio));
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
  }

  bool fullscreen_;
  QImage image_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  const bool fullscreen = QApplication::arguments().contains(QStringLiteral("--fullscreen"));
  FloorWindow window(fullscreen);
  if (fullscreen) {
    window.showFullScreen();
  } else {
    window.show();
  }
  return QApplication::exec();
}
