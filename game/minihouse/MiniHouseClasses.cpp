/*
 * Enters the mini house's components in the global class registry, each under a string equal to
 * its C++ class name. A further component of this game needs its own line here to be found by
 * name.
 */
#include "game/minihouse/MiniHouseClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/minihouse/Draggable3DObject.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "game/minihouse/SwipeDetector.h"
#include "game/minihouse/VegetableSlicer.h"

void RegisterMiniHouseClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<MiniHouseGameManager>("MiniHouseGameManager");
  registry.Add<CookingGameManager>("CookingGameManager");
  registry.Add<VegetableSlicer>("VegetableSlicer");
  registry.Add<SwipeDetector>("SwipeDetector");
  registry.Add<Draggable3DObject>("Draggable3DObject");
}
