/*
 * Attaches an SDL virtual game controller with every controller axis and button and opens it;
 * Unplug closes it and detaches the device again.
 */
#include "tests/game/input/virtual_pad.h"

namespace tarvolix {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&description);
  // If attaching fails, joystick_ stays null and Plugged reports false.
  if (index >= 0) joystick_ = SDL_JoystickOpen(index);
}

void VirtualPad::Unplug() {
  if (joystick_ == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // Detaching takes a device index, so the index is found by matching the instance id read before
  // closing.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
  }
}

}  // namespace tarvolix
