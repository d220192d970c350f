#pragma once

#include <SDL.h>

namespace tarvolix {

// A pad of SDL's own making, seen by the game as a real one would be: it
// needs no device and no permission.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return joystick_ != nullptr; }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

  void Unplug();

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace tarvolix
