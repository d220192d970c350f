#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/audio/sound_output.h"
#include "game/game_pause.h"
#include "game/menu/menu_panel.h"
#include "game/present/pause_overlay.h"
#include "play/canvas.h"
#include "tests/game/modal_box_answerer.h"
#include "tests/game/window_fixture.h"

namespace tarvolix {

namespace {

// Long enough for a dozen ticks to fall due.
constexpr int kPausedForMs = 300;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
// What a sound that fades out takes at most, with time to spare.
constexpr int kGenerousMs = 5000;

std::vector<std::uint32_t> CanvasPixels(const Canvas& canvas) {
  const std::uint32_t* bits = canvas.Bits();
  return {bits, bits + Canvas::ScaleWidth * Canvas::ScaleHeight};
}

// What the game is made of that a tick would change.
struct Progress {
  std::int16_t scroll = 0;
  float fuel = 0;
  float star_clock = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const Progress&) const = default;
};

// The window as it is presented, one colour per canvas pixel (the top-left
// device pixel of each at a device pixel ratio above 1).
QImage Presented(QWidget& window) {
  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int ratio = qRound(shown.devicePixelRatio());
  QImage field(Canvas::ScaleWidth, Canvas::ScaleHeight, QImage::Format_RGB32);
  for (int y = 0; y < Canvas::ScaleHeight; ++y) {
    for (int x = 0; x < Canvas::ScaleWidth; ++x) field.setPixel(x, y, shown.pixel(x * ratio, y * ratio));
  }
  return field;
}

// Pixels where the presented picture differs from the canvas, inside and outside a region.
struct Differences {
  int inside = 0;
  int outside = 0;
};

Differences Compare(const QImage& shown, const std::vector<std::uint32_t>& canvas, const QRect& region) {
  Differences differences;
  for (int y = 0; y < Canvas::ScaleHeight; ++y) {
    for (int x = 0; x < Canvas::ScaleWidth; ++x) {
      if ((shown.pixel(x, y) & kRgbMask) == (canvas[y * Canvas::ScaleWidth + x] & kRgbMask)) continue;
      ++(region.contains(x, y) ? differences.inside : differences.outside);
    }
  }
  return differences;
}

}  // namespace

class GamePauseTest : public WindowTest {
 protected:
  void SetUp() override { OpenOverFreshRanking(); }

  void Play() {
    ClickPlay();
    ASSERT_TRUE(Parts().Timer1.isActive());
  }

  void Press(Qt::Key key) {
    QTest::keyPress(window_->windowHandle(), key);
    QTest::keyRelease(window_->windowHandle(), key);
  }

  // Ticks run: the field scrolls on.
  bool Runs() {
    const std::int16_t before = State().ScrollPos;
    return QTest::qWaitFor([&] { return State().ScrollPos != before; });
  }

  Progress Now() {
    const GameState& state = State();
    return {state.ScrollPos, state.Fuel, state.StarClock, CanvasPixels(*Parts().canvas)};
  }

  bool Paused() { return Parts().pause.Paused(); }
};

// Paused, no tick runs: the field, the fuel and the stars stand still and the
// canvas is not touched; the same key goes on. A key held through the pause
// still counts after it: X repeats only the last key pressed, so the held key
// sends no new press once P has been pressed.
TEST_F(GamePauseTest, PauseStopsEverythingAndGoesOnWithTheHeldKeysStillHeld) {
  const struct {
    const char* name;
    std::function<void()> toggle;
  } ways[] = {
      {"P", [&] { Press(Qt::Key_P); }},
      {"Pause", [&] { Press(Qt::Key_Pause); }},
      {"Start on a pad", [&] { window_->PadStart_Press(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Play();
    ASSERT_TRUE(Runs());
    QTest::keyPress(window_->windowHandle(), Qt::Key_Right);
    way.toggle();
    ASSERT_TRUE(Paused());
    EXPECT_FALSE(Parts().Timer1.isActive());
    EXPECT_EQ(State().RightHeld, kTrue);
    const Progress paused = Now();
    QTest::qWait(kPausedForMs);
    EXPECT_TRUE(Now() == paused) << "something moved while paused";

    way.toggle();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Parts().Timer1.isActive());
    const float ship_x = State().ShipX;
    EXPECT_TRUE(QTest::qWaitFor([&] { return State().ShipX > ship_x; }))
        << "the key held through the pause no longer moves the ship";
    QTest::keyRelease(window_->windowHandle(), Qt::Key_Right);
    EXPECT_EQ(State().RightHeld, kFalse);
    Parts().mode.BackToMenu();
    Parts().picMain.show();
  }
}

// "PAUSED" is drawn over the presented picture only: outside the words the
// window shows the canvas pixel for pixel, and the picture does not change.
TEST_F(GamePauseTest, OverlayIsShownOverTheFieldAndNeverDrawnIntoTheCanvas) {
  Play();
  ASSERT_TRUE(Runs());
  Press(Qt::Key_P);
  ASSERT_TRUE(Paused());
  const std::vector<std::uint32_t> canvas = CanvasPixels(*Parts().canvas);
  const QImage first = Presented(*window_);
  QTest::qWait(kPausedForMs);
  const QImage second = Presented(*window_);
  EXPECT_EQ(first, second);
  EXPECT_EQ(CanvasPixels(*Parts().canvas), canvas);

  // The words sit in the middle; everything else is the canvas as it was.
  const QRect words(Canvas::ScaleWidth / 4, Canvas::ScaleHeight * 3 / 8, Canvas::ScaleWidth / 2,
                    Canvas::ScaleHeight / 4);
  const Differences paused = Compare(first, canvas, words);
  EXPECT_EQ(paused.outside, 0);
  EXPECT_GT(paused.inside, 1000) << "no words over the field";

  Press(Qt::Key_P);
  ASSERT_TRUE(Runs());
  const QImage going_on = Presented(*window_);
  const Differences after = Compare(going_on, CanvasPixels(*Parts().canvas), words);
  EXPECT_EQ(after.inside + after.outside, 0) << "the words stay after going on";
}

// The overlay names the way to go on that the player paused with: Start
// after a pad's Start, P after P, Pause or another program taking the focus,
// as it always did. Each is what the window shows over the field.
TEST_F(GamePauseTest, OverlayNamesTheKeyThatPaused) {
  EXPECT_EQ(PauseHint(GoOnKey::kP), "P to go on");
  EXPECT_EQ(PauseHint(GoOnKey::kStart), "Start to go on");
  const struct {
    const char* name;
    std::function<void()> pause;
    GoOnKey named;
  } ways[] = {
      {"P", [&] { Press(Qt::Key_P); }, GoOnKey::kP},
      {"Pause", [&] { Press(Qt::Key_Pause); }, GoOnKey::kP},
      {"Start on a pad", [&] { window_->PadStart_Press(); }, GoOnKey::kStart},
      {"another program taking the focus",
       [&] {
         emit qApp->applicationStateChanged(Qt::ApplicationInactive);
         emit qApp->applicationStateChanged(Qt::ApplicationActive);
       },
       GoOnKey::kP},
      {"Start, P to go on, then P",
       [&] {
         window_->PadStart_Press();
         Press(Qt::Key_P);
         Press(Qt::Key_P);
       },
       GoOnKey::kP},
      {"P, Start to go on, then Start",
       [&] {
         Press(Qt::Key_P);
         window_->PadStart_Press();
         window_->PadStart_Press();
       },
       GoOnKey::kStart},
  };
  // The window as shown, with the overlay that names the key painted over it.
  const auto with_overlay = [&](const QImage& bare, GoOnKey key) {
    QImage image = bare;
    QPainter painter(&image);
    PaintPauseOverlay(painter, FieldRect().toAlignedRect(), key);
    return image;
  };
  Play();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(Runs());
    way.pause();
    ASSERT_TRUE(Paused());
    const QImage paused = window_->grab().toImage();
    // Going on; no tick runs before the next grab.
    Parts().pause.Toggle();
    ASSERT_FALSE(Paused());
    const QImage bare = window_->grab().toImage();
    EXPECT_TRUE(paused == with_overlay(bare, way.named)) << "not the hint named";
    const GoOnKey other = way.named == GoOnKey::kP ? GoOnKey::kStart : GoOnKey::kP;
    EXPECT_FALSE(paused == with_overlay(bare, other));
  }
}

// Another program taking the focus pauses the game; coming back does not go
// on by itself, P does.
TEST_F(GamePauseTest, LosingTheApplicationFocusPausesUntilP) {
  Play();
  ASSERT_TRUE(Runs());
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  ASSERT_TRUE(Paused());
  const Progress paused = Now();
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  QTest::qWait(kPausedForMs);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Now() == paused);
  Press(Qt::Key_P);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Runs());
}

TEST_F(GamePauseTest, PauseDoesNothingAtTheMenu) {
  Press(Qt::Key_P);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Parts().Timer1.isActive());
  EXPECT_TRUE(Parts().picMain.isVisible());
}

// The level-end box runs inside a tick: neither it taking the focus, nor P or
// another program taking the focus while it is open, pauses the game, which
// goes on once the box is answered.
TEST_F(GamePauseTest, LevelEndBoxDoesNotPause) {
  Play();
  State().ScrollPos = kScrollBeforeLevelEnd;
  bool paused_under_box = true;
  const WhenABoxComesUp under_the_box([&](QMessageBox& box) {
    Press(Qt::Key_P);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    paused_under_box = Paused();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    box.button(QMessageBox::Ok)->click();
  });

  ASSERT_TRUE(QTest::qWaitFor([&] { return State().Level == 1; }));
  EXPECT_TRUE(under_the_box.Seen());
  EXPECT_FALSE(paused_under_box);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Runs());
}

// The game-over wait runs inside a tick too.
TEST_F(GamePauseTest, GameOverWaitDoesNotPause) {
  Play();
  LoseTheLastLifeInTheNextTick(State(), State().Score);
  bool paused_in_wait = true;
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  clock_.OnWait([&](double) {
    Press(Qt::Key_P);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    paused_in_wait = Paused();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().picMain.isVisible(); }, 10000));
  EXPECT_FALSE(paused_in_wait);
  EXPECT_FALSE(Paused());
}

TEST_F(GamePauseTest, ClosingWhilePausedEndsTheProgram) {
  Play();
  Press(Qt::Key_P);
  ASSERT_TRUE(Paused());
  window_->close();
  EXPECT_EQ(end_program_calls_, 1);
}

// What else pauses with the game (the sound) hears of every change.
TEST_F(GamePauseTest, HooksHearEachChange) {
  std::vector<bool> heard;
  Parts().pause.OnPausedChanged([&](bool paused) { heard.push_back(paused); });
  Play();
  Press(Qt::Key_P);
  Press(Qt::Key_P);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(WindowTest, PausedGameIsSilent) {
  OpenWindow();
  Parts().sound->Start();
  // The device opens on the playback's own thread.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Parts().sound->Available(); }, kGenerousMs));
  window_->Command1_Click(MenuPanel::kPlayButton);
  window_->WindowKey_Press(WindowKey::kPause);
  ASSERT_TRUE(Parts().pause.Paused());
  Parts().sound->Play(SoundId::kShot);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().sound->Resting(); }, kGenerousMs));
  Parts().sound->Play(SoundId::kShot);
  EXPECT_TRUE(Parts().sound->Resting());
  window_->WindowKey_Press(WindowKey::kPause);
  Parts().sound->Play(SoundId::kShot);
  EXPECT_FALSE(Parts().sound->Resting()) << "sound again once the game goes on";
}

}  // namespace tarvolix
