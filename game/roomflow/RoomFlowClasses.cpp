#include "game/roomflow/RoomFlowClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/roomflow/GameManager.h"
#include "game/roomflow/LoopTeleportGoToDayTaskScript.h"
#include "game/roomflow/Portal.h"
#include "game/roomflow/TaskFindItemsScript.h"
#include "game/roomflow/TaskTeleportGoToDayScript.h"

void RegisterRoomFlowClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<GameManager>("GameManager");
  registry.Add<Portal>("Portal");
  // The night loop's story steps: task scripts (after ATaskScript, with the tasks) that
  // turn the light, the countdown and Rilo's looks, which sit above the task layer.
  registry.Add<TaskFindItemsScript>("TaskFindItemsScript");
  registry.Add<TaskTeleportGoToDayScript>("TaskTeleportGoToDayScript");
  registry.Add<LoopTeleportGoToDayTaskScript>("LoopTeleportGoToDayTaskScript");
}
