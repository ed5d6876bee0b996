#include "game/player/PlayerClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FallGuard.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/SimpleJoystick.h"
#include "game/player/Touchpad.h"

void RegisterPlayerClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<FirstPersonController>("FirstPersonController");
  registry.Add<CameraScript>("CameraScript");
  registry.Add<FPSHandRotator>("FPSHandRotator");
  registry.Add<SimpleJoystick>("SimpleJoystick");
  registry.Add<Touchpad>("Touchpad");
  registry.Add<HeroPlayerScript>("HeroPlayerScript");
  registry.Add<FallGuard>("FallGuard");
}
