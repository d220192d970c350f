#include "game/input/gamepads.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <QDir>
#include <QGuiApplication>

#include "game/sdl/sdl_services.h"

namespace tarvolix {

namespace {

constexpr std::size_t kUsualPads = 8;
constexpr int kPlugRetryMs = 500;
constexpr int kPlugRetries = 3;

struct ButtonControl {
  SDL_GameControllerButton button;
  Control control;
};

constexpr ButtonControl kButtonControls[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::kLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::kRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::kUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::kDown},
    {SDL_CONTROLLER_BUTTON_A, Control::kFire},         {SDL_CONTROLLER_BUTTON_B, Control::kBomb},
    {SDL_CONTROLLER_BUTTON_X, Control::kBomb},
};

// One axis of the stick: pushed towards the first control below minus the
// dead zone, towards the second above it. SDL's stick is up when negative.
struct AxisControls {
  SDL_GameControllerAxis axis;
  Control negative;
  Control positive;
};

constexpr AxisControls kStickControls[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Control::kLeft, Control::kRight},
    {SDL_CONTROLLER_AXIS_LEFTY, Control::kUp, Control::kDown},
};

void AddHeld(SDL_GameController* pad, ControlSet& held) {
  for (const ButtonControl& entry : kButtonControls) {
    if (SDL_GameControllerGetButton(pad, entry.button) != 0) held[IndexOf(entry.control)] = true;
  }
  for (const AxisControls& entry : kStickControls) {
    const int value = SDL_GameControllerGetAxis(pad, entry.axis);
    if (value < -Gamepads::kStickDeadZone) held[IndexOf(entry.negative)] = true;
    if (value > Gamepads::kStickDeadZone) held[IndexOf(entry.positive)] = true;
  }
}

struct ButtonPress {
  SDL_GameControllerButton button;
  PadButton press;
};

constexpr ButtonPress kButtonPresses[] = {
    {SDL_CONTROLLER_BUTTON_START, PadButton::kStart},    {SDL_CONTROLLER_BUTTON_BACK, PadButton::kBack},
    {SDL_CONTROLLER_BUTTON_A, PadButton::kSouth},        {SDL_CONTROLLER_BUTTON_B, PadButton::kEast},
    {SDL_CONTROLLER_BUTTON_X, PadButton::kWest},         {SDL_CONTROLLER_BUTTON_Y, PadButton::kNorth},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::kLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::kRight},
};

std::optional<PadButton> PressOf(Uint8 button) {
  for (const ButtonPress& entry : kButtonPresses) {
    if (entry.button == button) return entry.press;
  }
  return std::nullopt;
}

SDL_GameControllerButton ButtonOf(PadButton press) {
  for (const ButtonPress& entry : kButtonPresses) {
    if (entry.press == press) return entry.button;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

}  // namespace

Gamepads::Gamepads(SdlServices& sdl, PressHandler pressed, QString device_folder)
    : sdl_(sdl), pressed_(std::move(pressed)), device_folder_(std::move(device_folder)) {
  pads_.reserve(kUsualPads);
  idle_poll_.setInterval(kIdlePollMs);
  QObject::connect(&idle_poll_, &QTimer::timeout, &idle_poll_, [this] { PollIdle(); });
  plug_retry_.setSingleShot(true);
  plug_retry_.setInterval(kPlugRetryMs);
  QObject::connect(&plug_retry_, &QTimer::timeout, &plug_retry_, [this] {
    Poll();
    if (--plug_retries_left_ > 0) plug_retry_.start();
  });
  QObject::connect(&device_watch_, &QFileSystemWatcher::directoryChanged, &device_watch_, [this] { DevicesChanged(); });
  application_active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &idle_poll_,
                   [this](Qt::ApplicationState state) { application_active_ = state == Qt::ApplicationActive; });
}

Gamepads::~Gamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void Gamepads::Start() {
  // Once: a failure is told once, however often the window shows.
  if (start_tried_) return;
  start_tried_ = true;
  if (const std::optional<std::string> reason = sdl_.StartGameControllers()) {
    std::fprintf(stderr, "tarvolix: no gamepads (%s); the keyboard plays as ever.\n", reason->c_str());
    return;
  }
  WatchForPlugging();
  // SDL announces the pads already plugged in as new ones.
  Poll();
}

void Gamepads::WatchForPlugging() {
  // Where there is no such folder, pads plugged in are still found during play, which reads SDL every tick.
  if (QDir(device_folder_).exists()) device_watch_.addPath(device_folder_);
}

void Gamepads::DevicesChanged() {
  Poll();
  plug_retries_left_ = kPlugRetries;
  plug_retry_.start();
}

void Gamepads::Poll() { Poll(false); }

void Gamepads::Poll(bool on_schedule) {
  // A Start handler that opens an event loop must not bring this back in.
  if (polling_) return;
  polling_ = true;
  // A press counts while the player looks at the game, and not when found
  // late. Read through the ticks' waits or on the idle timer's schedule,
  // none is: a slow poll then only means a busy machine, and the press is
  // still the player's latest.
  const bool fresh =
      ticks_may_wait_ || on_schedule || (since_poll_.isValid() && since_poll_.elapsed() <= kStalePressMs);
  TakeEvents(application_active_ && fresh);
  polling_ = false;
}

void Gamepads::PollIdle() {
  // The first read after the timer starts may follow a wait (GAME OVER):
  // what was pressed then is judged by its age.
  Poll(idle_polled_);
  idle_polled_ = true;
}

void Gamepads::TakeEvents(bool presses_count) {
  sdl_.PollEvents([this, presses_count](const SDL_Event& event) { Take(event, presses_count); });
  since_poll_.start();
}

void Gamepads::SetBoxOpen(bool open) {
  if (box_open_ == open) return;
  box_open_ = open;
  // What was pressed before the box came up (a fire button held through
  // the level end) must not answer it.
  if (open && !polling_) TakeEvents(false);
  PlanIdlePolling();
}

void Gamepads::Take(const SDL_Event& event, bool presses_count) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const std::optional<PadButton> press = PressOf(event.cbutton.button); press && presses_count) {
        pressed_(*press);
      }
      break;
    default: break;
  }
}

std::vector<SDL_GameController*>::iterator Gamepads::Find(SDL_JoystickID instance) {
  return std::find_if(pads_.begin(), pads_.end(),
                      [instance](SDL_GameController* pad) { return InstanceOf(pad) == instance; });
}

void Gamepads::Open(int device_index) {
  // A pad may be announced more than once (at start and as it comes).
  if (Find(SDL_JoystickGetDeviceInstanceID(device_index)) != pads_.end()) return;
  // A pad that cannot be opened (no permission, gone again) is left out.
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (pad == nullptr) return;
  pads_.push_back(pad);
  PlanIdlePolling();
}

void Gamepads::Close(SDL_JoystickID instance) {
  const auto found = Find(instance);
  if (found == pads_.end()) return;
  SDL_GameControllerClose(*found);
  pads_.erase(found);
  PlanIdlePolling();
}

ControlSet Gamepads::Held() const {
  ControlSet held{};
  for (SDL_GameController* pad : pads_) AddHeld(pad, held);
  return held;
}

bool Gamepads::Holds(PadButton button) const {
  const SDL_GameControllerButton held = ButtonOf(button);
  return std::any_of(pads_.begin(), pads_.end(),
                     [held](SDL_GameController* pad) { return SDL_GameControllerGetButton(pad, held) != 0; });
}

void Gamepads::SetReadByTicks(bool read) {
  if (read_by_ticks_ == read) return;
  read_by_ticks_ = read;
  PlanIdlePolling();
}

void Gamepads::SetTicksMayWait(bool may_wait) {
  if (ticks_may_wait_ == may_wait) return;
  ticks_may_wait_ = may_wait;
  PlanIdlePolling();
}

void Gamepads::PlanIdlePolling() {
  const bool idle = (!read_by_ticks_ || box_open_ || ticks_may_wait_) && !pads_.empty();
  if (idle == idle_poll_.isActive()) return;
  idle_polled_ = false;
  if (idle) {
    idle_poll_.start();
  } else {
    idle_poll_.stop();
  }
}

}  // namespace tarvolix
