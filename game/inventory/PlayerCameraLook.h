// PlayerCameraLook: what inventory item or keeper lies under the crosshair
// within arm's reach; interacting collects the item into the player's
// inventory, or lets the keeper take what it needs from it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class Inventory;
class InventoryObject;

class PlayerCameraLook : public engine::Component {
 public:
  static constexpr float REACH = 1.5f;  // metres
  // True when the look comes to rest on a keeper that would take something the player
  // carries, false when it leaves it: a phone's HUD offers its interact button for it, as
  // it does for an aimed item.
  static inline engine::Event<bool> OnKeeperOffered;

  bool isEnabled = true;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Inventory> _inventory;
  engine::LayerMask _inventoryObjectLayerMask = engine::ALL_LAYERS;
  engine::LayerMask _inventoryKeeperLayerMask = engine::ALL_LAYERS;

  static void Describe(engine::ClassBuilder<PlayerCameraLook>& c);

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  bool IsInteracting() const;
  bool WouldTakeSomething(const Inventory& keeper) const;
  InventoryObject* VisibleInventoryObject() const { return _visibleInventoryObject.Get(); }
  Inventory* VisibleInventoryKeeper() const { return _visibleInventoryKeeper.Get(); }

 private:
  engine::Ref<InventoryObject> _visibleInventoryObject;
  engine::Ref<Inventory> _visibleInventoryKeeper;
  bool _reportedMissing = false;
  bool _offering = false;  // what OnKeeperOffered last told
};
