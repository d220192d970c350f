/*
 * Lets the player watch ranked replays from the menu: a click, R or a pad's north button picks
 * one, ranking_ reads it, and the viewer plays it on the frame timer with the panel hidden.
 * Reported events sound, and the finish brings back the panel or, for --replay, ends the program.
 */
#include "window_replays.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "audio/sound_output.h"
#include "audio/tick_sounds.h"
#include "canvas.h"
#include "game_pause.h"
#include "menu/menu_panel.h"
#include "menu/score_ranking_box.h"
#include "message_boxes.h"
#include "recorded_game.h"
#include "stray_reason.h"
#include "tarvolix_version.h"

namespace tarvolix {

namespace {

constexpr int kBestPlace = 0;

}  // namespace

WindowReplays::WindowReplays(QWidget& window, MenuPanel& panel, RecordedGame& game, Canvas& canvas,
                             const PixelImage& sprite_sheet, QTimer& ticks, WindowClock& clock, GamePause& pause,
                             SoundOutput& sound, const std::filesystem::path& ranking_folder, FileStore& store)
    : QObject(&window),
      window_(window),
      panel_(panel),
      game_(game),
      canvas_(canvas),
      ticks_(ticks),
      pause_(pause),
      ranking_(game.Recorder(), ranking_folder, store),
      viewer_(window, canvas, sprite_sheet, ticks, clock) {
  // A click on a ranked score watches its place.
  panel_.Picture3()->OnReplayChosen([this](int place) { WatchPlace(place); });
  viewer_.OnReport([&sound](TickEvent event) { sound.Play(SoundOf(event)); });
  viewer_.OnFinished([this](ReplayViewer::Outcome outcome) { AfterReplay(outcome); });
}

void WindowReplays::Heal() { ranking_.Heal(game_.State().HiScores); }

void WindowReplays::KeepAt(const HiScoreTable& before, int place) {
  ranking_.KeepAt(before, place, game_.State());
  ShowHeld();
}

void WindowReplays::ShowHeld() { panel_.Picture3()->ShowReplays(ranking_.Held(game_.State().HiScores)); }

void WindowReplays::KeyPressed(WindowKey key) {
  switch (key) {
    case WindowKey::kWatchBest: WatchBest(); break;
    case WindowKey::kFast: viewer_.SetFast(true); break;
    case WindowKey::kEndReplay: EndReplay(); break;
    default: break;
  }
}

void WindowReplays::KeyReleased(WindowKey key) {
  if (key == WindowKey::kFast) viewer_.SetFast(false);
}

bool WindowReplays::PadPressed(PadButton button) {
  switch (button) {
    case PadButton::kNorth:
      // Only at the menu and with a replay for the best place; otherwise the press is left to
      // others.
      if (!AtMenu() || !ranking_.Held(game_.State().HiScores)[kBestPlace]) return false;
      // Queued: a replay that cannot be played says so in a box, whose event
      // loop must not run inside the pads' reading.
      QMetaObject::invokeMethod(
          this, [this] { if (QApplication::activeModalWidget() == nullptr) WatchBest(); }, Qt::QueuedConnection);
      return true;
    case PadButton::kEast:
    case PadButton::kBack:
      if (!Watching()) return false;
      EndReplay();
      return true;
    default: return false;
  }
}

void WindowReplays::WatchAndEnd(Replay replay, EndProgram end_program) {
  // Kept so AfterReplay ends the program instead of bringing the menu back.
  end_after_ = std::move(end_program);
  Watch(std::move(replay));
}

// Between games: no frame timer runs, and no pause is waiting to go on.
bool WindowReplays::AtMenu() const { return !ticks_.isActive() && !pause_.Paused() && !Watching(); }

void WindowReplays::WatchBest() {
  // R with no replay for the best place does nothing.
  if (ranking_.Held(game_.State().HiScores)[kBestPlace]) WatchPlace(kBestPlace);
}

void WindowReplays::WatchPlace(int place) {
  // Refused while a game, a pause or another replay runs.
  if (!AtMenu()) return;
  DecodedReplay read = ranking_.Read(place, game_.State().HiScores);
  if (!read.replay) {
    // The ranking's reason is shown, and the menu stays.
    ShowWarningBox(&window_, QString::fromStdString(read.reason));
    return;
  }
  Watch(std::move(*read.replay));
}

void WindowReplays::Watch(Replay replay) {
  // Kept for the stray warning, since the replay itself moves into the viewer.
  watched_version_ = replay.program_version;
  panel_.hide();
  viewer_.Watch(std::move(replay));
}

void WindowReplays::EndReplay() {
  if (!Watching()) return;
  // A paused replay ends too: its next tick finishes it.
  if (pause_.Paused()) pause_.Toggle();
  viewer_.End();
}

void WindowReplays::AfterReplay(ReplayViewer::Outcome outcome) {
  canvas_.Cls();
  // With --replay the panel stays hidden, as the program ends next.
  if (!end_after_) panel_.show();
  window_.update();
  if (outcome == ReplayViewer::Outcome::kStrayed) {
    const std::string why = StrayReason(watched_version_, kVersion);
    // The --replay handler hears the reason before the box is shown.
    if (end_after_ && on_strayed_) on_strayed_(why);
    ShowWarningBox(&window_, QString::fromStdString("The replay did not come to the end it recorded: " + why + "."));
  }
  if (end_after_) end_after_();
}

}  // namespace tarvolix
