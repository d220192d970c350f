#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <QWidget>

#include "game/base/program_end.h"
#include "game/input/gamepads.h"
#include "game/input/key_preview.h"
#include "game/window_parts.h"
#include "replay/replay.h"

class QImage;

namespace tarvolix {

class FileStore;
class PlayerSettings;
class WindowClock;

// The one window of the program. It owns the canvas and shows it pixel for
// pixel, the menu panel picMain, the game timer Timer1 and the game state,
// all among its parts, and lives as long as the program. It connects the
// parts and relays the form's events to them.
class frmMain : public QWidget {
 public:
  static constexpr int kClientWidth = 632;
  static constexpr int kClientHeight = 446;
  static constexpr int kTimerIntervalMs = 20;

  // Loads the ranking from "High.rcd" in the ranking folder through the store.
  // The store, the player's settings and the clock the games read and wait
  // on must outlive the window. Throws std::runtime_error when no font for
  // the canvas can be found.
  frmMain(const std::filesystem::path& ranking_folder, FileStore& store, PlayerSettings& settings, WindowClock& clock,
          EndProgram end_program = EndProgramNow);
  ~frmMain() override;

  frmMain(const frmMain&) = delete;
  frmMain& operator=(const frmMain&) = delete;

  // Reads the ranking file into HiScores and the ranking labels. Runs once,
  // from the constructor, before the window first shows; an error to report
  // waits until the window is on screen.
  void Form_Load();

  // 0 is Play, 1 is Exit.
  void Command1_Click(int Index);

  // Offers a finished game's score to the ranking: enters a new entry, saves
  // the file, announces the entry and relabels the ranking.
  void IsHighScore(std::int32_t score);

  // Key preview: the six game keys set and clear the held-key flags.
  void Form_KeyDown(int KeyCode);
  void Form_KeyUp(int KeyCode);
  // The window's own keys: pause, mute, fullscreen, zoom, the video of the best replay.
  void WindowKey_Press(WindowKey key);
  // A press on a pad: it answers an open message box; otherwise the replays
  // take theirs (the north button at the menu, the east one and Back while
  // one is watched), Start plays or pauses, Back at the menu does what
  // Exit does and the west button there opens the keys dialog.
  void PadButton_Press(PadButton button);
  // Start on a pad: Play at the menu, pause or go on in play.
  void PadStart_Press();

  // --replay: watches the replay in the field at once and ends the program after it.
  void WatchReplayAndEnd(Replay replay);

  // Pictures delivered by the artwork, in 24-bit colour.
  void SetScoreTablePicture(const QImage& picture);  // 144 x 169, into Picture2
  void SetKeyPadPicture(const QImage& picture);      // 43 x 43, into Image1
  void SetShipIcon(const QImage& picture);           // 32 x 32, the window icon

  // The parts of the window: the menu panel, the timer, the game, the mode,
  // the ranking, the replays, the pads, the sound.
  WindowParts& Parts() { return parts_; }

  // One tick of the running game (Timer1's event): a frame, and at the end of
  // a game the ranking and the menu. A tick that falls due while one runs
  // (under a message box or the game-over wait) starts nothing. The pads are
  // read first; their Start may pause the game, and then no frame runs. While
  // a replay is watched, the tick is the replay's, fast while a pad holds its
  // south button.
  void Timer1_Timer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the parts tell each other.
  void ConnectParts();
  // The pads and the sound, once, behind the first frame's paint.
  void StartServicesAfterFirstFrame();
  // "Play": a new game; the panel makes way and the timer runs.
  void StartGame();
  // The game is over: the ranking, then the menu over a blank field.
  void EndGame();
  void LoadPictures();
  // "Exit": asks first; Yes ends the program.
  void AskExit();
  // K or a pad's west button at the menu: the keys dialog, once the event
  // that asked for it is over.
  void ChooseKeysLater();
  void ShowPendingLoadError();
  // M: the player's choice, kept in the settings.
  void SetMuted(bool muted);
  // The zoom keys: the field at another scale, the panel with it.
  void Zoom(int step);
  // The menu panel at the field's scale, over the field.
  void LayOutPanel();

  PlayerSettings& settings_;
  EndProgram end_program_;
  WindowParts parts_;
  KeyPreview* key_preview_;
  bool services_started_ = false;
  // A load error held back until the window is on screen.
  std::optional<std::string> load_error_;
};

}  // namespace tarvolix
