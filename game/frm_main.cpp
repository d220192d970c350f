#include "game/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "assets/embedded_assets.h"
#include "game/audio/sound_output.h"
#include "game/base/message_boxes.h"
#include "game/base/program_title.h"
#include "game/input/pad_box_answers.h"
#include "game/menu/menu_panel.h"
#include "game/player_settings.h"
#include "game/present/pause_overlay.h"
#include "game/present/picture_conversion.h"
#include "game/present/ui_fonts.h"
#include "play/bmp_reader.h"
#include "play/canvas.h"
#include "replay/recorded_game.h"
#include "sound/tick_sounds.h"

namespace tarvolix {

namespace {

// A fixed single border: close and minimise, no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;

// The pause names the way to go on that the player paused with.
GoOnKey GoOnKeyAfter(PauseControl control) {
  return control == PauseControl::kPadStart ? GoOnKey::kStart : GoOnKey::kP;
}

}  // namespace

frmMain::frmMain(const std::filesystem::path& ranking_folder, FileStore& store, PlayerSettings& settings,
                 WindowClock& clock, EndProgram end_program)
    : QWidget(nullptr, kWindowFlags),
      settings_(settings),
      end_program_(std::move(end_program)),
      parts_(*this, QSize(kClientWidth, kClientHeight), ranking_folder, store, settings, clock,
             [this](PadButton button) { PadButton_Press(button); }),
      key_preview_(new KeyPreview(
          this, [this](int code) { Form_KeyDown(code); }, [this](int code) { Form_KeyUp(code); },
          [this](WindowKey key) { WindowKey_Press(key); })) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(TahomaBold(kSmallTextPixels));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  // The canvas covers the whole client area on every paint.
  setAttribute(Qt::WA_OpaquePaintEvent);

  parts_.Timer1.setObjectName(QStringLiteral("Timer1"));
  parts_.Timer1.setTimerType(Qt::PreciseTimer);
  parts_.Timer1.setInterval(kTimerIntervalMs);
  ConnectParts();

  LoadPictures();
  Form_Load();
  parts_.display.ShowAsChosen();
}

frmMain::~frmMain() = default;

void frmMain::ConnectParts() {
  connect(&parts_.Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
  for (int index : {MenuPanel::kPlayButton, MenuPanel::kExitButton}) {
    connect(parts_.picMain.Command1(index), &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  }
  qApp->installEventFilter(key_preview_);
  key_preview_->FollowChosenKeys(parts_.keys.Keys());
  key_preview_->OnWindowKeyUp([this](WindowKey key) { parts_.replays.KeyReleased(key); });
  // The ticks of a game played read the pads; otherwise they are read on
  // their own. A replay's ticks wait for its level-end message and its GAME
  // OVER: the pads are read through those waits, so that B or Back ends it at once.
  parts_.mode.OnChanged([this] {
    const WindowMode& mode = parts_.mode;
    parts_.pads.SetBoxOpen(mode.BoxOpen());
    parts_.pads.SetTicksMayWait(mode.Watching());
    parts_.pads.SetReadByTicks(mode.TicksReadPads());
  });
  // Held keys stay held through a pause: X repeats only the last key pressed,
  // so a key let go of at P would stay dead after it. Losing the focus lets go
  // of the keys (changeEvent).
  parts_.pause.OnPausedChanged([this](bool paused) {
    parts_.sound->SetPaused(paused);
    update();
  });
  parts_.host.OnReport([this](TickEvent event) { parts_.sound->Play(SoundOf(event)); });
}

void frmMain::LoadPictures() {
  SetScoreTablePicture(ToQImage(DecodeBmp(assets::ScoreTableBmp())));
  SetKeyPadPicture(ToQImage(DecodeBmp(assets::KeyHelpBmp())));
  SetShipIcon(ToIconImage(DecodeBmp(assets::WindowIconBmp())));
}

void frmMain::Form_Load() { load_error_ = parts_.ranking.Load(); }

void frmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Queued, so the box comes up over the window once it is on screen.
  if (load_error_) QMetaObject::invokeMethod(this, &frmMain::ShowPendingLoadError, Qt::QueuedConnection);
}

// Looking for pads and making the sounds take a moment: not before the first
// frame is on the screen, so queued behind the paint that shows it.
void frmMain::StartServicesAfterFirstFrame() {
  if (services_started_) return;
  services_started_ = true;
  QMetaObject::invokeMethod(
      this, [this] { parts_.pads.Start(); }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(parts_.sound.get(), &SoundOutput::Start, Qt::QueuedConnection);
}

void frmMain::ShowPendingLoadError() {
  if (!load_error_) return;
  const QString text = QString::fromStdString(*load_error_);
  load_error_.reset();
  ShowWarningBox(this, text);
}

void frmMain::Command1_Click(int Index) {
  if (Index == MenuPanel::kPlayButton) {
    StartGame();
  } else if (Index == MenuPanel::kExitButton) {
    AskExit();
  }
}

void frmMain::StartGame() {
  parts_.game->Initialize();
  parts_.picMain.hide();
  parts_.mode.Play();
}

void frmMain::Timer1_Timer() {
  WindowMode& mode = parts_.mode;
  if (mode.TickRunning()) return;
  parts_.pads.Poll();
  // Start on a pad may have paused the game.
  if (mode.Paused()) return;
  parts_.held.PadsHold(parts_.pads.Held());
  const WindowMode::Tick tick(mode);
  if (mode.Watching()) {
    parts_.replays.PadHoldsFast(parts_.pads.Holds(PadButton::kSouth));
    parts_.replays.Tick();
  } else {
    parts_.game->MainProg();
    if (parts_.game->State().GameEnded != 0) EndGame();
  }
  // Only the field changes; fullscreen, the bars around it stay as they are.
  update(parts_.FieldRect().toAlignedRect());
}

void frmMain::EndGame() {
  IsHighScore(parts_.game->State().Score);
  parts_.mode.BackToMenu();
  parts_.canvas->Cls();
  parts_.picMain.show();
}

void frmMain::AskExit() {
  if (AskStopQuestion(this, QStringLiteral("Exit Game?"))) end_program_();
}

void frmMain::ChooseKeysLater() {
  if (!parts_.mode.AtMenu()) return;
  // Queued: the dialog's own event loop must not run inside the key's or the pads' reading.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (parts_.mode.AtMenu()) parts_.keys.Choose();
      },
      Qt::QueuedConnection);
}

void frmMain::IsHighScore(std::int32_t score) { parts_.ranking.Enter(score); }

void frmMain::Form_KeyDown(int KeyCode) { parts_.held.KeyDown(KeyCode); }

void frmMain::Form_KeyUp(int KeyCode) { parts_.held.KeyUp(KeyCode); }

void frmMain::WindowKey_Press(WindowKey key) {
  switch (key) {
    case WindowKey::kPause: parts_.pause.Toggle(); break;
    case WindowKey::kMute: SetMuted(!parts_.sound->Muted()); break;
    case WindowKey::kFullscreen: parts_.display.SetFullscreen(!parts_.display.Fullscreen()); break;
    case WindowKey::kZoomIn: Zoom(1); break;
    case WindowKey::kZoomOut: Zoom(-1); break;
    case WindowKey::kChooseKeys: ChooseKeysLater(); break;
    case WindowKey::kVideoOfBest: parts_.videos.MakeVideoOfBest(); break;
    default: parts_.replays.KeyPressed(key); break;
  }
}

void frmMain::PadButton_Press(PadButton button) {
  if (AnswerBoxWithPad(button)) return;
  if (parts_.replays.PadPressed(button)) return;
  if (button == PadButton::kStart) PadStart_Press();
  if (button == PadButton::kWest) ChooseKeysLater();
  // Queued: the question's own event loop must not run inside the pads' reading.
  if (button == PadButton::kBack && parts_.mode.AtMenu()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (parts_.mode.AtMenu()) AskExit();
        },
        Qt::QueuedConnection);
  }
}

void frmMain::WatchReplayAndEnd(Replay replay) { parts_.replays.WatchAndEnd(std::move(replay), end_program_); }

void frmMain::PadStart_Press() {
  if (parts_.mode.BoxOpen()) return;
  if (parts_.mode.AtMenu()) {
    Command1_Click(MenuPanel::kPlayButton);
  } else {
    parts_.pause.Toggle(PauseControl::kPadStart);
  }
}

void frmMain::SetMuted(bool muted) {
  settings_.SetMuted(muted);
  parts_.sound->SetMuted(muted);
}

void frmMain::Zoom(int step) {
  if (!parts_.display.Zoom(step)) return;
  LayOutPanel();
  update();
}

void frmMain::LayOutPanel() {
  const FieldLayout layout = parts_.display.Layout();
  const qreal ratio = devicePixelRatioF();
  parts_.picMain_design.Show(layout.logical.topLeft(), layout.panel_scale, layout.panel_scale * ratio, ratio);
}

void frmMain::SetScoreTablePicture(const QImage& picture) { parts_.picMain.SetScoreTablePicture(picture); }

void frmMain::SetKeyPadPicture(const QImage& picture) { parts_.picMain.SetKeyPadPicture(picture); }

void frmMain::SetShipIcon(const QImage& picture) { setWindowIcon(QIcon(QPixmap::fromImage(picture))); }

void frmMain::paintEvent(QPaintEvent* event) {
  const FieldLayout layout = parts_.display.Layout();
  QPainter painter(this);
  CanvasPresenter::PaintBars(painter, rect(), layout);
  parts_.presenter.PaintCanvas(painter, event->region(), layout, parts_.canvas->Bits());
  // What is shown over the field is painted here, after the canvas, within the field.
  const QRectF field = layout.logical;
  parts_.replays.PaintOver(painter, field);
  const GamePause& pause = parts_.pause;
  if (pause.Paused()) PaintPauseOverlay(painter, field.toAlignedRect(), GoOnKeyAfter(pause.PausedBy()));
  StartServicesAfterFirstFrame();
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutPanel();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Any way of closing ends the program at once, in any state, saving nothing.
  end_program_();
  event->accept();
}

void frmMain::changeEvent(QEvent* event) {
  // A key held while the window loses the focus never reports its release.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) parts_.held.ReleaseKeys();
  if (event->type() == QEvent::WindowStateChange) {
    parts_.display.WindowStateChanged();
    LayOutPanel();
  }
  QWidget::changeEvent(event);
}

}  // namespace tarvolix
