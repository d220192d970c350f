#include "frm_main.h"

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

#include "bmp_reader.h"
#include "canvas.h"
#include "embedded_assets.h"
#include "game_pause.h"
#include "input/gamepads.h"
#include "input/key_preview.h"
#include "input/pad_box_answers.h"
#include "menu/menu_panel.h"
#include "menu/score_ranking_box.h"
#include "message_boxes.h"
#include "player_settings.h"
#include "present/canvas_font_file.h"
#include "present/pause_overlay.h"
#include "present/picture_conversion.h"
#include "present/ui_fonts.h"
#include "program_title.h"
#include "screen_centring.h"
#include "sdl/sdl_services.h"
#include "sprite.h"
#include "typeface.h"
#include "window_replays.h"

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
      typeface_(Typeface::Load(FindCanvasFontFile())),
      canvas_(std::make_unique<Canvas>(*typeface_)),
      sprite_sheet_(LoadSpriteSheet()),
      score_file_(ScoreFilePathIn(ranking_folder), store),
      settings_(settings),
      sdl_(std::make_unique<SdlServices>()),
      sound_(std::make_unique<SoundOutput>(*sdl_, settings_.Muted())),
      end_program_(std::move(end_program)),
      picMain_(new MenuPanel(this)),
      Timer1_(new QTimer(this)),
      key_preview_(new KeyPreview(
          this, [this](int code) { Form_KeyDown(code); }, [this](int code) { Form_KeyUp(code); },
          [this](WindowKey key) { WindowKey_Press(key); })),
      host_(*this, clock),
      game_(std::make_unique<RecordedGame>(*canvas_, sprite_sheet_, host_)),
      held_(game_->State()),
      pause_(std::make_unique<GamePause>(*Timer1_, tick_running_)),
      pads_(std::make_unique<Gamepads>(*sdl_, *Timer1_, [this](PadButton button) { PadButton_Press(button); })),
      pad_box_answers_(new PadBoxAnswers(*this, *pads_)),
      replays_(new WindowReplays(*this, *picMain_, *game_, *canvas_, sprite_sheet_, *Timer1_, clock, *pause_,
                                 *sound_, ranking_folder, store)),
      picMain_design_(*picMain_),
      centring_(new ScreenCentring(*this)),
      display_(*this, QSize(kClientWidth, kClientHeight), settings_, *centring_) {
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

  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setTimerType(Qt::PreciseTimer);
  Timer1_->setInterval(kTimerIntervalMs);
  connect(Timer1_, &QTimer::timeout, this, &frmMain::Timer1_Timer);

  for (int index : {MenuPanel::kPlayButton, MenuPanel::kExitButton}) {
    connect(picMain_->Command1(index), &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  }
  qApp->installEventFilter(key_preview_);
  key_preview_->OnWindowKeyUp([this](WindowKey key) { replays_->KeyReleased(key); });
  // Held keys stay held through a pause: X repeats only the last key pressed,
  // so a key let go of at P would stay dead after it. Losing the focus lets go
  // of the keys (changeEvent).
  pause_->OnPausedChanged([this](bool paused) {
    sound_->SetPaused(paused);
    update();
  });
  host_.OnReport([this](TickEvent event) { sound_->Play(SoundOf(event)); });

  LoadPictures();
  Form_Load();
  display_.ShowAsChosen();
}

frmMain::~frmMain() = default;

void frmMain::LoadPictures() {
  SetScoreTablePicture(ToQImage(DecodeBmp(assets::ScoreTableBmp())));
  SetKeyPadPicture(ToQImage(DecodeBmp(assets::KeyHelpBmp())));
  SetShipIcon(ToIconImage(DecodeBmp(assets::WindowIconBmp())));
}

void frmMain::Form_Load() {
  RankingLoad load = score_file_.Load();
  state().HiScores = load.table;
  if (load.labels_ready) picMain_->Picture3()->ShowScores(state().HiScores);
  // Only a ranking read whole says where the replays belong.
  if (load.labels_ready && !load.error) replays_->Heal();
  replays_->ShowHeld();
  load_error_ = std::move(load.error);
}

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
  QMetaObject::invokeMethod(this, [this] { pads_->Start(); }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(sound_.get(), &SoundOutput::Start, Qt::QueuedConnection);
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
  game_->Initialize();
  picMain_->hide();
  Timer1_->start();
}

void frmMain::Timer1_Timer() {
  if (tick_running_) return;
  pads_->Poll();
  // Start on a pad may have paused the game.
  if (pause_->Paused()) return;
  held_.PadsHold(pads_->Held());
  tick_running_ = true;
  // A replay's ticks wait for its level-end message and its GAME OVER: the
  // pads are read through those waits, so that B or Back ends it at once.
  pads_->SetTicksMayWait(replays_->Watching());
  if (replays_->Watching()) {
    replays_->PadHoldsFast(pads_->Holds(PadButton::kSouth));
    replays_->Tick();
  } else {
    game_->MainProg();
    if (state().GameEnded != 0) EndGame();
  }
  // Only the field changes; fullscreen, the bars around it stay as they are.
  update(FieldRect().toAlignedRect());
  tick_running_ = false;
}

void frmMain::EndGame() {
  IsHighScore(state().Score);
  Timer1_->stop();
  canvas_->Cls();
  picMain_->show();
}

void frmMain::AskExit() {
  if (AskStopQuestion(this, QStringLiteral("Exit Game?"))) end_program_();
}

void frmMain::IsHighScore(std::int32_t score) {
  const std::optional<int> place = FindPlace(state().HiScores, score);
  if (!place) return;
  const HiScoreTable before = state().HiScores;
  InsertAt(state().HiScores, *place, score);
  // Saved before it is announced: a session that ends while the box is open keeps the score.
  const std::optional<std::string> error = score_file_.Save(state().HiScores);
  // Its replay is kept as soon as the ranking is, for the same reason. The
  // replays stay as they are when the ranking file does, so that they keep
  // matching its places; those of the ranking shown are found by their scores.
  if (error) {
    replays_->ShowHeld();
  } else {
    replays_->KeepAt(before, *place);
  }
  sound_->Play(SoundId::kHighScore);
  ShowInformationBox(this, QString::fromStdString(NewHighScoreText(*place, score)));
  // The game goes on with the ranking in memory.
  if (error) ShowWarningBox(this, QString::fromStdString(*error));
  picMain_->Picture3()->ShowScores(state().HiScores);
}

void frmMain::Form_KeyDown(int KeyCode) { held_.KeyDown(KeyCode); }

void frmMain::Form_KeyUp(int KeyCode) { held_.KeyUp(KeyCode); }

void frmMain::WindowKey_Press(WindowKey key) {
  switch (key) {
    case WindowKey::kPause: pause_->Toggle(); break;
    case WindowKey::kMute: SetMuted(!sound_->Muted()); break;
    case WindowKey::kFullscreen: display_.SetFullscreen(!display_.Fullscreen()); break;
    case WindowKey::kZoomIn: Zoom(1); break;
    case WindowKey::kZoomOut: Zoom(-1); break;
    default: replays_->KeyPressed(key); break;
  }
}

bool frmMain::AtMenu() const {
  return !Timer1_->isActive() && !pause_->Paused() && QApplication::activeModalWidget() == nullptr;
}

void frmMain::PadButton_Press(PadButton button) {
  if (pad_box_answers_->Answer(button)) return;
  if (replays_->PadPressed(button)) return;
  if (button == PadButton::kStart) PadStart_Press();
  // Queued: the question's own event loop must not run inside the pads' reading.
  if (button == PadButton::kBack && AtMenu()) {
    QMetaObject::invokeMethod(this, [this] { if (AtMenu()) AskExit(); }, Qt::QueuedConnection);
  }
}

void frmMain::WatchReplayAndEnd(Replay replay) { replays_->WatchAndEnd(std::move(replay), end_program_); }

void frmMain::PadStart_Press() {
  if (QApplication::activeModalWidget() != nullptr) return;
  if (AtMenu()) {
    Command1_Click(MenuPanel::kPlayButton);
  } else {
    pause_->Toggle(PauseControl::kPadStart);
  }
}

void frmMain::SetMuted(bool muted) {
  settings_.SetMuted(muted);
  sound_->SetMuted(muted);
}

void frmMain::Zoom(int step) {
  if (!display_.Zoom(step)) return;
  LayOutPanel();
  update();
}

FieldLayout frmMain::Layout() const { return display_.Layout(); }

void frmMain::LayOutPanel() {
  const FieldLayout layout = Layout();
  const qreal ratio = devicePixelRatioF();
  picMain_design_.Show(layout.logical.topLeft(), layout.panel_scale, layout.panel_scale * ratio, ratio);
}

void frmMain::SetScoreTablePicture(const QImage& picture) { picMain_->SetScoreTablePicture(picture); }

void frmMain::SetKeyPadPicture(const QImage& picture) { picMain_->SetKeyPadPicture(picture); }

void frmMain::SetShipIcon(const QImage& picture) { setWindowIcon(QIcon(QPixmap::fromImage(picture))); }

void frmMain::paintEvent(QPaintEvent* event) {
  const FieldLayout layout = Layout();
  QPainter painter(this);
  CanvasPresenter::PaintBars(painter, rect(), layout);
  presenter_.PaintCanvas(painter, event->region(), layout, canvas_->Bits());
  // What is shown over the field is painted here, after the canvas, within FieldRect().
  replays_->PaintOver(painter, FieldRect());
  if (pause_->Paused()) PaintPauseOverlay(painter, FieldRect().toAlignedRect(), GoOnKeyAfter(pause_->PausedBy()));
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
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) held_.ReleaseKeys();
  if (event->type() == QEvent::WindowStateChange) {
    display_.WindowStateChanged();
    LayOutPanel();
  }
  QWidget::changeEvent(event);
}

}  // namespace tarvolix
