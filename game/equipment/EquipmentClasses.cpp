/*
 * Binds each equipment component type to the text name it is registered under in the one global
 * registry. The names are spelled like the C++ types, but they are plain strings, so renaming a
 * type does not change them.
 */
#include "game/equipment/EquipmentClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "game/equipment/WaterScript.h"

void RegisterEquipmentClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<PhysicalEquipmentDetails>("PhysicalEquipmentDetails");
  registry.Add<EquipmentScript>("EquipmentScript");
  registry.Add<ObjectPlacing>("ObjectPlacing");
  registry.Add<MechanicSelectionManager>("MechanicSelectionManager");
  registry.Add<FoodDrinkConsume>("FoodDrinkConsume");
  registry.Add<WaterScript>("WaterScript");
}
