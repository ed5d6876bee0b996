// InventoryPanel: the icons of one inventory on the HUD, one per entry in the
// order of adding, kept in step through the inventory's add and remove events.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

class Inventory;
class InventoryObject;

class InventoryPanel : public engine::Component {
 public:
  static constexpr float ICON_GAP = 10;  // reference pixels between icons in the row

  engine::Ref<Inventory> _inventory;
  engine::TemplateRef _panelItemTemplate;       // one icon
  engine::Ref<engine::SceneObject> _container;  // the panel itself, from creation on

  static void Describe(engine::ClassBuilder<InventoryPanel>& c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddIcon(InventoryObject* item);
  void RemoveIcon(InventoryObject* item);
  void LayOut();  // the icons in one row, in the order they were added

  engine::Ref<Inventory> _subscribed;
  engine::SubscriptionId _added = 0;
  engine::SubscriptionId _removed = 0;
};
