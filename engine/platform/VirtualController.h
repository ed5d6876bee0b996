// A game controller made in software through SDL's virtual joysticks, for tests
// and for trying the controls without one: it plugs in while it lives (SDL then
// announces it as any controller) and is unplugged by Unplug or at its end. It
// holds SDL's controller layer (and so its events) started while it lives.
#pragma once

#include "engine/input/Input.h"

struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace engine {

class VirtualController {
 public:
  VirtualController();
  ~VirtualController();
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  // False when SDL could not make one (the error is logged).
  bool IsPlugged() const { return _joystick != nullptr; }
  void Unplug();

  // Take effect at SDL's next event poll.
  void SetButton(PadButton button, bool down);
  void SetAxis(PadAxis axis, float value);  // -1..1 (triggers 0..1)

 private:
  SDL_Joystick* _joystick = nullptr;
  int _instanceId = -1;
  bool _startedSdl = false;
};

}  // namespace engine
