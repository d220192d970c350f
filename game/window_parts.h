#pragma once

#include <filesystem>
#include <memory>

#include <QRectF>
#include <QSize>

#include "game/base/window_mode.h"
#include "game/display_choice.h"
#include "game/game_pause.h"
#include "game/input/gamepads.h"
#include "game/input/held_controls.h"
#include "game/keys/player_keys.h"
#include "game/present/canvas_presenter.h"
#include "game/present/design_layout.h"
#include "game/replays/ranking_keeper.h"
#include "game/replays/replay_video_export.h"
#include "game/replays/window_replays.h"
#include "game/window_host.h"
#include "play/pixel_image.h"

class QTimer;
class QWidget;

namespace tarvolix {

class Canvas;
class FileStore;
class RecordedGame;
class MenuPanel;
class PlayerSettings;
class ScreenCentring;
class SdlServices;
class SoundOutput;
class Typeface;
class WindowClock;

// The parts of the one window, made in this order and gone in the reverse
// one; frmMain connects them and relays the form's events to them. The menu
// panel and the timer keep the names the form gives them.
struct WindowParts {
  // The window, of the size given, is their parent; the store, the player's settings and the
  // clock the games read and wait on must outlive them. Throws
  // std::runtime_error when no font for the canvas can be found.
  WindowParts(QWidget& window, QSize client_size, const std::filesystem::path& ranking_folder, FileStore& store,
              PlayerSettings& settings, WindowClock& clock, Gamepads::PressHandler pad_pressed);
  ~WindowParts();

  WindowParts(const WindowParts&) = delete;
  WindowParts& operator=(const WindowParts&) = delete;

  // Where the field is shown, in the window's logical coordinates: what is
  // painted over the field goes inside it.
  QRectF FieldRect() const { return display.Layout().logical; }

  std::unique_ptr<Typeface> typeface;
  std::unique_ptr<Canvas> canvas;
  PixelImage sprite_sheet;
  // SDL's audio and game-controller subsystems, shared by the sound and the pads.
  std::unique_ptr<SdlServices> sdl;
  // Goes before SDL does.
  std::unique_ptr<SoundOutput> sound;
  MenuPanel& picMain;
  QTimer& Timer1;
  // What the game is given to reach the window (clocks, boxes, waiting, events).
  WindowHost host;
  // Every game played is recorded.
  std::unique_ptr<RecordedGame> game;
  // The keyboard and the pads hold the six flags together.
  HeldControls held;
  // What the window is doing; it runs Timer1.
  WindowMode mode;
  GamePause pause;
  // Gone before SDL is.
  Gamepads pads;
  RankingKeeper ranking;
  // Watching the ranking's replays.
  WindowReplays replays;
  // Making videos of them.
  ReplayVideoExport videos;
  CanvasPresenter presenter;
  DesignLayout picMain_design;
  // The keys the player chose, shown on picMain.
  PlayerKeys keys;
  ScreenCentring& centring;
  DisplayChoice display;
};

}  // namespace tarvolix
