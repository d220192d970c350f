// The toolkit's floor: what showing a 632 x 446 picture 50 times a second
// costs when nothing else happens. The same kind of window as the game's
// (fixed size, opaque paint, an RGB32 image drawn unsmoothed), cleared and
// shown on every tick of a precise 20 ms timer. Runs until it is ended.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 632;
constexpr int kHeight = 446;
constexpr int kIntervalMs = 20;

class FloorWindow : public QWidget {
 public:
  FloorWindow() : image_(kWidth, kHeight, QImage::Format_RGB32) {
    setWindowTitle(QStringLiteral("Paint floor"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::black);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
      image_.fill(Qt::black);
      update();
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kWidth, kHeight), image_);
  }

 private:
  QImage image_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  FloorWindow window;
  window.show();
  return QApplication::exec();
}
