#include "game/inventory/InventoryClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/inventory/EntryGrid.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanelItem.h"
#include "game/inventory/PanelInventoryTabsSelector.h"
#include "game/inventory/PlayerCameraLook.h"
#include "game/inventory/SellerScript.h"

void RegisterInventoryClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<InventoryObject>("InventoryObject");
  registry.Add<Inventory>("Inventory");
  registry.Add<InventoryPanel>("InventoryPanel");
  registry.Add<InventoryPanelItem>("InventoryPanelItem");
  registry.Add<SellerScript>("SellerScript");
  registry.Add<PanelInventoryTabsSelector>("PanelInventoryTabsSelector");
  registry.Add<EntryGrid>("EntryGrid");
  // The camera's pick-up (collecting the aimed item, filling the aimed keeper) is the inventory's.
  registry.Add<PlayerCameraLook>("PlayerCameraLook");
}
