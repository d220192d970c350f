/*
 * Ties replays to the window's keys, pad buttons and ranking box, and turns the viewer's events
 * into sounds. A replay starts only at the menu; it hides the panel and puts the mode into
 * watching. When the viewer finishes, AfterReplay either goes back to the menu or, for a replay
 * begun through WatchAndEnd, ends the mode and calls the end given. A replay that strayed is
 * explained from the version it was made with and this one.
 */
#include "game/replays/window_replays.h"

#include <QString>
#include <QWidget>

#include "game/audio/sound_output.h"
#include "game/base/message_boxes.h"
#include "game/base/window_mode.h"
#include "game/menu/menu_panel.h"
#include "game/menu/score_ranking_box.h"
#include "game/replays/ranking_keeper.h"
#include "play/canvas.h"
#include "replay/stray_reason.h"
#include "sound/tick_sounds.h"
#include "tarvolix_version.h"

namespace tarvolix {

namespace {

constexpr int kBestPlace = 0;

}  // namespace

WindowReplays::WindowReplays(QWidget& window, MenuPanel& panel, WindowMode& mode, RankingKeeper& ranking,
                             Canvas& canvas, const PixelImage& sprite_sheet, WindowClock& clock, SoundOutput& sound)
    : QObject(&window),
      window_(window),
      panel_(panel),
      mode_(mode),
      ranking_(ranking),
      canvas_(canvas),
      viewer_(window, canvas, sprite_sheet, clock) {
  panel_.Picture3()->OnReplayChosen([this](int place) { WatchPlace(place); });
  // Each event of the replay plays the sound it stands for, as in a game played.
  viewer_.OnReport([&sound](TickEvent event) { sound.Play(SoundOf(event)); });
  viewer_.OnFinished([this](ReplayViewer::Outcome outcome) { AfterReplay(outcome); });
}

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
      // North is taken only when it can start the best replay; otherwise false leaves it to other
      // handlers.
      if (mode_.Doing() != Activity::kMenu || !ranking_.Held()[kBestPlace]) return false;
      // Queued: a replay that cannot be played says so in a box, whose event
      // loop must not run inside the pads' reading.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Checked again when the queued call runs, since a box may have opened in between.
            if (!mode_.BoxOpen()) WatchBest();
          },
          Qt::QueuedConnection);
      return true;
    case PadButton::kEast:
    case PadButton::kBack:
      // East and Back are only taken while a replay is watched.
      if (!Watching()) return false;
      EndReplay();
      return true;
    default: return false;
  }
}

void WindowReplays::WatchAndEnd(Replay replay, EndProgram end_program) {
  // Set before watching, so that AfterReplay for this replay finds it.
  end_after_ = std::move(end_program);
  Watch(std::move(replay));
}

void WindowReplays::WatchBest() {
  if (ranking_.Held()[kBestPlace]) WatchPlace(kBestPlace);
}

void WindowReplays::WatchPlace(int place) {
  // Between games only: no game played, no replay watched or paused.
  if (mode_.Doing() != Activity::kMenu) return;
  DecodedReplay read = ranking_.Read(place);
  if (!read.replay) {
    ShowWarningBox(&window_, QString::fromStdString(read.reason));
    return;
  }
  Watch(std::move(*read.replay));
}

void WindowReplays::Watch(Replay replay) {
  // Kept for the stray message, since the replay itself is moved into the viewer.
  watched_version_ = replay.program_version;
  panel_.hide();
  viewer_.Watch(std::move(replay));
  mode_.Watch();
}

void WindowReplays::EndReplay() {
  if (!Watching()) return;
  // A paused replay ends too: its next tick finishes it.
  mode_.GoOn();
  viewer_.End();
}

void WindowReplays::AfterReplay(ReplayViewer::Outcome outcome) {
  // A replay watched to end the program leaves the panel hidden and ends the mode instead of going
  // back to the menu.
  if (end_after_) {
    mode_.End();
  } else {
    mode_.BackToMenu();
  }
  canvas_.Cls();
  if (!end_after_) panel_.show();
  window_.update();
  if (outcome == ReplayViewer::Outcome::kStrayed) {
    const std::string why = StrayReason(watched_version_, kVersion);
    // The reason goes to on_strayed_ before the box is shown.
    if (end_after_ && on_strayed_) on_strayed_(why);
    ShowWarningBox(&window_, QString::fromStdString("The replay did not come to the end it recorded: " + why + "."));
  }
  // Called last, once the window is repainted and any warning given.
  if (end_after_) end_after_();
}

}  // namespace tarvolix
