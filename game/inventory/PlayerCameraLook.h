// PlayerCameraLook: what inventory item or keeper lies under the crosshair
// within arm's reach; interacting collects the item into the player's
// inventory, or lets the keeper take what it needs from it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class Inventory;
class InventoryObject;

class PlayerCameraLook : public engine::Component {
 public:
  static constexpr float REACH = 1.5f;  // metres

  bool isEnabled = true;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Inventory> _inventory;
  engine::LayerMask _inventoryObjectLayerMask = engine::ALL_LAYERS;
  engine::LayerMask _inventoryKeeperLayerMask = engine::ALL_LAYERS;

  static void Describe(engine::ClassBuilder<PlayerCameraLook>& c);

  void FixedUpdate() override;
  void Update() override;

  bool IsInteracting() const;
  InventoryObject* VisibleInventoryObject() const { return _visibleInventoryObject.Get(); }
  Inventory* VisibleInventoryKeeper() const { return _visibleInventoryKeeper.Get(); }

 private:
  engine::Ref<InventoryObject> _visibleInventoryObject;
  engine::Ref<Inventory> _visibleInventoryKeeper;
  bool _reportedMissing = false;
};
