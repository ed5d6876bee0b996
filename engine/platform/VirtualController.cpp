#include "engine/platform/VirtualController.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL's own numbering of the controller's buttons and axes, found by their names.
int SdlButton(PadButton button) {
  return SDL_GameControllerGetButtonFromString(std::string(PadButtonName(button)).c_str());
}
int SdlAxis(PadAxis axis) { return SDL_GameControllerGetAxisFromString(std::string(PadAxisName(axis)).c_str()); }

}  // namespace

VirtualController::VirtualController() {
  // SDL counts the starts of a layer: this one's start and end are its own.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error("VirtualController: SDL's controller layer does not start: ", SDL_GetError());
    return;
  }
  _startedSdl = true;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Rilo virtual controller";
  const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex < 0) {
    Log::Error("VirtualController: SDL cannot attach one: ", SDL_GetError());
    return;
  }
  _joystick = SDL_JoystickOpen(deviceIndex);
  if (!_joystick) {
    Log::Error("VirtualController: SDL cannot open it: ", SDL_GetError());
    SDL_JoystickDetachVirtual(deviceIndex);
    return;
  }
  _instanceId = SDL_JoystickInstanceID(_joystick);
}

VirtualController::~VirtualController() {
  Unplug();
  if (_startedSdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualController::Unplug() {
  if (!_joystick) return;
  SDL_JoystickClose(_joystick);
  _joystick = nullptr;
  // The device index of a virtual joystick is found again by its instance.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) != _instanceId) continue;
    SDL_JoystickDetachVirtual(index);
    break;
  }
}

void VirtualController::SetButton(PadButton button, bool down) {
  const int index = SdlButton(button);
  if (_joystick && index >= 0) SDL_JoystickSetVirtualButton(_joystick, index, down ? 1 : 0);
}

void VirtualController::SetAxis(PadAxis axis, float value) {
  const int index = SdlAxis(axis);
  const auto raw = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  if (_joystick && index >= 0) SDL_JoystickSetVirtualAxis(_joystick, index, raw);
}

}  // namespace engine
