// The SDL event source: the one place that polls SDL's events. Keys, mouse,
// wheel and fingers go to engine::Input; closing the window requests quitting;
// the cursor follows Input's lock state. Without SDL started it does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

// Add it to the world after InputSystem and before an InputScript.
class SdlInput : public EngineSystem {
 public:
  void BeginFrame() override;

 private:
  void ApplyCursor();
  // SDL's finger ids are arbitrary 64-bit numbers; touches get the lowest free small one.
  int FingerSlot(std::int64_t sdlFinger, bool claim);
  void ReleaseFinger(int slot);

  std::vector<std::int64_t> _fingers;  // by slot
  std::vector<bool> _fingerInUse;      // by slot
  CursorLockMode _appliedLock = CursorLockMode::None;
  bool _appliedVisible = true;
};

}  // namespace engine
