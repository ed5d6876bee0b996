/*
 * Pointer lock and visibility change together, while the camera and the player are looked up
 * through Instance at each call, so nothing is held here between calls.
 */
#include "game/player/PlayerControls.h"

#include "engine/input/Input.h"
#include "game/core/AdvancedGameManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"

using engine::Input;

namespace controls {

bool IsMobile() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  // False also covers a scene without a manager, so it does not prove desktop controls.
  return manager && manager->controllerType == ControllerType::Mobile;
}

void PointerLocked() {
  Input::SetLockState(engine::CursorLockMode::Locked);
  Input::SetCursorVisible(false);
}

void PointerFree() {
  Input::SetLockState(engine::CursorLockMode::Confined);
  Input::SetCursorVisible(true);
}

void EnableCamera(bool enabled) {
  if (CameraScript* camera = CameraScript::Instance.Get()) camera->SetEnabled(enabled);
}

void EnableMovement(bool enabled) {
  // Switches the component itself, apart from the controller's own isEnabled flag.
  if (FirstPersonController* controller = FirstPersonController::Instance.Get()) controller->SetEnabled(enabled);
}

}  // namespace controls
