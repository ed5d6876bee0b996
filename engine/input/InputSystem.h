// The input stage of the frame: starts the frame's edge states before the
// sources (SdlInput, then an InputScript) feed this frame's events, so add it
// to the world first of them. Relies on engine/core only.
#pragma once

#include "engine/core/World.h"

namespace engine {

class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace engine
