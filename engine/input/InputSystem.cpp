#include "engine/input/InputSystem.h"

#include "engine/core/AppLifecycle.h"
#include "engine/input/Input.h"

namespace engine {

// Real time, so that a paused game still lets a released key settle.
void InputSystem::BeginFrame() {
  Input::BeginFrame(static_cast<float>(World::Current().GetTime().unscaledDeltaTime));
  AppLifecycle::BeginFrame();
}

}  // namespace engine
