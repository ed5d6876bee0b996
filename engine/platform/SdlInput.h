// The SDL event source: the one place that polls SDL's events. Keys (by their
// place, the scancode), mouse, wheel, fingers and game controllers go to
// engine::Input; controllers may come and go while the game runs; closing the
// window requests quitting; the cursor follows Input's lock state; Input learns
// the keyboard layout's key labels from SDL. Without SDL started it does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

// Add it to the world after InputSystem and before an InputScript.
class SdlInput : public EngineSystem {
 public:
  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void BeginFrame() override;
  int ControllerCount() const { return static_cast<int>(_controllers.size()); }

 private:
  void StartControllers();
  void OnControllerAdded(int deviceIndex);
  void OnControllerRemoved(std::int32_t instanceId);
  void ApplyCursor();
  // SDL's finger ids are arbitrary 64-bit numbers; touches get the lowest free small one.
  int FingerSlot(std::int64_t sdlFinger, bool claim);
  void ReleaseFinger(int slot);

  std::vector<std::int64_t> _fingers;             // by slot
  std::vector<bool> _fingerInUse;                 // by slot
  std::vector<SDL_GameController*> _controllers;  // every one connected plays
  bool _controllersTried = false;
  bool _startedControllers = false;  // this source started SDL's controller layer, and ends it
  CursorLockMode _appliedLock = CursorLockMode::None;
  bool _appliedVisible = true;
};

}  // namespace engine
