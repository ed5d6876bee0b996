#include "game/equipment/EquipmentClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "game/equipment/WaterScript.h"

void RegisterEquipmentClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  // The seller's shop and the placing of what it sold stand with the equipment they handle.
  registry.Add<InventoryManager>("InventoryManager");
  registry.Add<PhysicalEquipmentDetails>("PhysicalEquipmentDetails");
  registry.Add<EquipmentScript>("EquipmentScript");
  registry.Add<ObjectPlacing>("ObjectPlacing");
  registry.Add<MechanicSelectionManager>("MechanicSelectionManager");
  registry.Add<FoodDrinkConsume>("FoodDrinkConsume");
  registry.Add<WaterScript>("WaterScript");
}
