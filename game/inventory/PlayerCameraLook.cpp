#include "game/inventory/PlayerCameraLook.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/physics/Physics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/GameActions.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/player/HeroPlayerScript.h"

void PlayerCameraLook::Describe(engine::ClassBuilder<PlayerCameraLook>& c) {
  c.Field("isEnabled", &PlayerCameraLook::isEnabled)
      .Field("_camera", &PlayerCameraLook::_camera)
      .Field("_inventory", &PlayerCameraLook::_inventory)
      .Field("_inventoryObjectLayerMask", &PlayerCameraLook::_inventoryObjectLayerMask)
      .Field("_inventoryKeeperLayerMask", &PlayerCameraLook::_inventoryKeeperLayerMask)
      .State("_visibleInventoryObject", &PlayerCameraLook::_visibleInventoryObject)
      .State("_visibleInventoryKeeper", &PlayerCameraLook::_visibleInventoryKeeper)
      .Method("IsInteracting", &PlayerCameraLook::IsInteracting);
}

void PlayerCameraLook::FixedUpdate() {
  if (!isEnabled) return;
  engine::Camera* camera = _camera.Get();
  if (!camera) {
    if (!_reportedMissing)
      engine::Log::Error("PlayerCameraLook on '", Name(), "': _camera is not set; nothing is looked at");
    _reportedMissing = true;
    return;
  }
  // The crosshair sits at the centre of the screen; arm's reach counts from the eye.
  const engine::Ray ray = camera->ScreenPointToRay(
      {static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height() / 2), 0});
  const auto hits =
      engine::Physics::RaycastAll(camera->GetTransform().Position(), ray.direction, REACH,
                                  _inventoryObjectLayerMask | _inventoryKeeperLayerMask, engine::QueryTriggers::Ignore);
  InventoryObject* item = nullptr;
  Inventory* keeper = nullptr;
  for (const engine::RaycastHit& hit : hits) {
    engine::SceneObject* object = hit.object.Get();
    if (!object) continue;
    if (!item) item = object->GetComponent<InventoryObject>();
    if (!keeper) keeper = object->GetComponent<Inventory>();
  }
  _visibleInventoryObject = item && item->IsAvailable() ? item : nullptr;
  _visibleInventoryKeeper = keeper;
  const bool offering = !_visibleInventoryObject && keeper && WouldTakeSomething(*keeper);
  if (offering != _offering) {
    _offering = offering;
    OnKeeperOffered.Invoke(offering);
  }
}

// Whether `keeper` would take something the player's inventory holds.
bool PlayerCameraLook::WouldTakeSomething(const Inventory& keeper) const {
  const Inventory* pockets = _inventory.Get();
  if (!pockets) return false;
  for (InventoryObject* carried : pockets->Storage())
    if (carried && keeper.WouldTake(*carried)) return true;
  return false;
}

void PlayerCameraLook::OnDisable() {
  if (!_offering) return;
  _offering = false;
  OnKeeperOffered.Invoke(false);
}

void PlayerCameraLook::Update() {
  if (!isEnabled) return;
  Inventory* inventory = _inventory.Get();
  if (!inventory) {
    if (!_reportedMissing)
      engine::Log::Error("PlayerCameraLook on '", Name(), "': _inventory is not set; nothing is collected");
    _reportedMissing = true;
    return;
  }
  InventoryObject* item = _visibleInventoryObject.Get();
  if (item && IsInteracting()) {
    inventory->CollectItem(item, true, true);
    _visibleInventoryObject = nullptr;  // gone at the end of the frame
  } else if (!item && _visibleInventoryKeeper && IsInteracting()) {
    _visibleInventoryKeeper->TakeNeededItems(inventory);
  }
}

bool PlayerCameraLook::IsInteracting() const {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) return false;
  if (engine::InputActions::GetUp(GameActions::INTERACT)) return true;
  const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  return manager->controllerType == ControllerType::Mobile && hero && hero->isButtonInteractHeld;
}
