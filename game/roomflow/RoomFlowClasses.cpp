/*
 * Enters GameManager and Portal in the global class registry, each under its own class name.
 */
#include "game/roomflow/RoomFlowClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/roomflow/GameManager.h"
#include "game/roomflow/Portal.h"

void RegisterRoomFlowClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<GameManager>("GameManager");
  registry.Add<Portal>("Portal");
}
