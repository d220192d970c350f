#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>

#include <SDL.h>

#include "game/input/held_controls.h"

namespace tarvolix {

class SdlServices;

// The buttons whose presses are reported as presses, beside what they hold.
enum class PadButton { kStart, kBack, kSouth, kEast, kWest, kNorth, kLeft, kRight };

// The game controllers plugged in, read through SDL's game-controller layer,
// which maps every common pad to one layout. The d-pad and the left stick
// hold the directions, the south button (A, cross) holds fire, the east and
// west buttons (B, circle; X, square) hold bomb; each press of Start, Back
// (Select), the south, east, west and north (Y, triangle) buttons and the
// d-pad's left and right is also reported on its own. Pads may come and go at any
// time.
//
// Nothing here runs by itself while the game plays: the owner polls once a
// tick. Whenever the ticks do not read the pads (the menu, a pause), a
// message box holds the program or a replay plays (whose ticks may wait for
// the player), pads that are plugged in are polled ten times a second, and with none
// plugged in nothing runs at all: the folder of input devices is watched
// (inotify, free while nothing changes) and SDL is asked about new devices
// only when it changes.
class Gamepads {
 public:
  using PressHandler = std::function<void(PadButton button)>;

  static constexpr int kIdlePollMs = 100;
  // A stick counts as pushed beyond a quarter of its travel.
  static constexpr int kStickDeadZone = 8192;
  // SDL only reads the pads when polled. Polls this far apart mean something
  // held the program meanwhile (the game-over wait): a press found then is
  // dropped, not acted on late.
  static constexpr int kStalePressMs = 250;

  // SDL's services must outlive this. The handler runs
  // for every press of a PadButton on any pad, from within Poll, while the
  // program is the application the player works with: SDL hears the pads
  // whatever has the focus. It must not open an event loop of its own there.
  // Device nodes appear in the device folder when pads are plugged in.
  Gamepads(SdlServices& sdl, PressHandler pressed, QString device_folder = QStringLiteral("/dev/input"));
  ~Gamepads();

  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controllers and takes the pads already plugged in.
  // Without them (no subsystem, no devices, no permission) the keyboard plays
  // alone; the reason goes to stderr in one line.
  void Start();

  // Takes what happened on the pads since the last poll: pads plugged in
  // and out, presses of Start. Also brings Held() up to date.
  void Poll();

  // What all pads together hold, as of the last poll.
  ControlSet Held() const;
  // Whether any pad holds the button, as of the last poll.
  bool Holds(PadButton button) const;

  std::size_t Connected() const { return pads_.size(); }
  // True while pads are read ten times a second (the ticks not reading
  // them, a message box open or ticks that may wait, and a pad plugged in).
  bool PollingIdle() const { return idle_poll_.isActive(); }
  // True once the idle timer has read the pads since it started: from then
  // on a press it finds counts however late a busy machine makes the read.
  bool IdlePollsOnSchedule() const { return idle_poll_.isActive() && idle_polled_; }

  // Whether the ticks of a game played read the pads, once each: they do
  // while a game runs unpaused. Otherwise the pads are read on their own.
  void SetReadByTicks(bool read);

  // A message box opens or closes. While it is open the ticks are held up,
  // so the pads are read ten times a second; only presses that begin while
  // it is shown count: whatever was pressed before it opened is dropped.
  void SetBoxOpen(bool open);

  // Whether the ticks may wait inside themselves for the player (a replay's
  // level-end message and its GAME OVER): while they may, the pads are also
  // read ten times a second beside the ticks, so that a press during such a
  // wait counts, however long a poll took. A game played never asks for
  // this: a press during its GAME OVER wait is dropped.
  void SetTicksMayWait(bool may_wait);

 private:
  // Takes SDL's pending events; presses count or are dropped.
  void TakeEvents(bool presses_count);
  void Take(const SDL_Event& event, bool presses_count);
  std::vector<SDL_GameController*>::iterator Find(SDL_JoystickID instance);
  void Open(int device_index);
  void Close(SDL_JoystickID instance);
  // Reads the pads; a poll on schedule counts its presses however late it comes.
  void Poll(bool on_schedule);
  // The idle timer's read: from its second on, each is on schedule.
  void PollIdle();
  void PlanIdlePolling();
  void WatchForPlugging();
  void DevicesChanged();

  SdlServices& sdl_;
  PressHandler pressed_;
  const QString device_folder_;
  QTimer idle_poll_;
  QFileSystemWatcher device_watch_;
  // A device node appears before its permissions are settled and before SDL
  // hears of it: ask again a few times after a change.
  QTimer plug_retry_;
  int plug_retries_left_ = 0;
  bool start_tried_ = false;
  // Followed from the application's state changes, as the pause follows them.
  bool application_active_ = false;
  bool polling_ = false;
  bool read_by_ticks_ = false;
  bool box_open_ = false;
  bool ticks_may_wait_ = false;
  // The idle timer has read the pads since it started: its later reads are
  // on schedule, late only when a busy machine makes them so.
  bool idle_polled_ = false;
  QElapsedTimer since_poll_;
  std::vector<SDL_GameController*> pads_;
};

}  // namespace tarvolix
