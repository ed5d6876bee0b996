/*
 * Mirrors an inventory as a row of icons. Enabling the panel subscribes to the inventory's add and
 * remove events, and disabling it ends both subscriptions. An added item becomes a new child of
 * the container, a removed one has its icon destroyed, and after either change the row is laid out
 * again from the remaining children.
 */
#include "game/inventory/InventoryPanel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/InventoryPanelItem.h"

void InventoryPanel::Describe(engine::ClassBuilder<InventoryPanel>& c) {
  c.Field("_inventory", &InventoryPanel::_inventory)
      .Field("_panelItemTemplate", &InventoryPanel::_panelItemTemplate)
      .State("_container", &InventoryPanel::_container);
}

void InventoryPanel::Awake() { _container = &Object(); }

void InventoryPanel::OnEnable() {
  Inventory* inventory = _inventory.Get();
  if (!inventory) {
    engine::Log::Error("InventoryPanel on '", Name(), "': _inventory is not set; no icons");
    return;
  }
  // Remembered so that OnDisable unsubscribes from this same inventory even if _inventory has been
  // reassigned meanwhile.
  _subscribed = inventory;
  _added = inventory->OnItemAdded.Subscribe(this, [this](InventoryObject* item) { AddIcon(item); });
  _removed = inventory->OnItemRemoved.Subscribe(this, [this](InventoryObject* item) { RemoveIcon(item); });
}

void InventoryPanel::OnDisable() {
  if (Inventory* inventory = _subscribed.Get()) {
    inventory->OnItemAdded.Unsubscribe(_added);
    inventory->OnItemRemoved.Unsubscribe(_removed);
  }
  _subscribed = nullptr;
}

void InventoryPanel::AddIcon(InventoryObject* item) {
  if (!item) return;
  engine::SceneObject* icon = GetWorld().Instantiate(_panelItemTemplate, _container.Get());
  if (!icon) return;  // the engine named the missing template
  InventoryPanelItem* entry = icon->GetComponent<InventoryPanelItem>();
  if (!entry) {
    engine::Log::Error("InventoryPanel on '", Name(), "': the icon template ", _panelItemTemplate.path,
                       " carries no InventoryPanelItem");
    GetWorld().Destroy(icon);
    return;
  }
  // The name stored here is the key by which RemoveIcon finds this icon again.
  entry->SetData(item->Name(), item->UISprite());
  LayOut();
}

void InventoryPanel::LayOut() {
  if (!_container) return;
  int index = 0;
  for (engine::Transform* child : _container->GetTransform().Children()) {
    // An icon marked for destruction may still be listed as a child; counting it would leave a gap
    // in the row.
    if (child->Object().IsDestroying() || !child->Object().GetComponent<InventoryPanelItem>()) continue;
    // With icons 50 wide and the gap of 10, the first three stand at x = 0, 60 and 120.
    if (engine::UiRect* rect = child->Object().GetComponent<engine::UiRect>())
      rect->anchoredPosition.x = static_cast<float>(index) * (rect->sizeDelta.x + ICON_GAP);
    ++index;
  }
}

void InventoryPanel::RemoveIcon(InventoryObject* item) {
  if (!item || !_container) return;
  for (engine::Transform* child : _container->GetTransform().Children()) {
    InventoryPanelItem* entry = child->Object().GetComponent<InventoryPanelItem>();
    // Names need not be unique: with two icons of the same name, one removal takes only the first.
    if (entry && !child->Object().IsDestroying() && entry->ItemName() == item->Name()) {
      GetWorld().Destroy(&child->Object());
      LayOut();
      return;
    }
  }
}
