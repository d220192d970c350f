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
//   paint_floor --fill         fullscreen, the picture scaled smoothly by the
//                              toolkit to the largest size that fits, centred
//   paint_floor --zoom K       a fixed window K times the picture's size, the
//                              picture scaled by the toolkit to fill it

#include <algorithm>
#include <cmath>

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

// How the picture is shown.
struct Showing {
  bool fullscreen = false;
  bool fill = false;  // fullscreen: as large as fits, smoothly
  int zoom = 1;       // a window: this many times the picture's size
};

class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(Showing showing)
      : fullscreen_(showing.fullscreen), fill_(showing.fill), image_(kWidth, kHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Paint floor"));
    if (!fullscreen_) setFixedSize(kWidth * showing.zoom, kHeight * showing.zoom);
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fill_);
    const QRect field = Field();
    if (fullscreen_) {
      for (const QRect& bar : QRegion(rect()).subtracted(field)) painter.fillRect(bar, Qt::black);
    }
    painter.drawImage(field, image_);
  }

 private:
  // Where the picture is shown, in logical pixels.
  QRect Field() const {
    if (!fullscreen_) return rect();
    const qreal ratio = devicePixelRatioF();
    if (fill_) {
      const qreal scale = std::min(width() * ratio / kWidth, height() * ratio / kHeight);
      const QSize shown(static_cast<int>(std::floor(kWidth * scale / ratio)),
                        static_cast<int>(std::floor(kHeight * scale / ratio)));
      return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
    }
    const int scale =
        std::max(1, std::min(static_cast<int>(width() * ratio) / kWidth, static_cast<int>(height() * ratio) / kHeight));
    const QSize shown(qRound(kWidth * scale / ratio), qRound(kHeight * scale / ratio));
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
  }

  bool fullscreen_;
  bool fill_;
  QImage image_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  Showing showing;
  showing.fill = arguments.contains(QStringLiteral("--fill"));
  showing.fullscreen = showing.fill || arguments.contains(QStringLiteral("--fullscreen"));
  if (const qsizetype zoom = arguments.indexOf(QStringLiteral("--zoom")); zoom >= 0 && zoom + 1 < arguments.size()) {
    showing.zoom = std::max(1, arguments[zoom + 1].toInt());
  }
  FloorWindow window(showing);
  if (showing.fullscreen) {
    window.showFullScreen();
  } else {
    window.show();
  }
  return QApplication::exec();
}
