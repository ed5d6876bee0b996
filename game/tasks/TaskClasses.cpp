#include "game/tasks/TaskClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/tasks/ATaskScript.h"
#include "game/tasks/InitInterestOfPoint.h"
#include "game/tasks/InterestPoint.h"
#include "game/tasks/TaskHomeAreaFoundedScript.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskItemUI.h"
#include "game/tasks/TaskKeyFoundedScript.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskPlaceBatteriesScript.h"
#include "game/tasks/TaskTriggerArea.h"
#include "game/tasks/TaskTriggerManager.h"

void RegisterTaskClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<TaskItem>("TaskItem");
  registry.Add<TaskItemUI>("TaskItemUI");
  registry.Add<TaskManager>("TaskManager");
  registry.Add<ATaskScript>("ATaskScript");  // first, so that the scripts find its fields
  registry.Add<InitInterestOfPoint>("InitInterestOfPoint");
  registry.Add<TaskPlaceBatteriesScript>("TaskPlaceBatteriesScript");
  registry.Add<TaskHomeAreaFoundedScript>("TaskHomeAreaFoundedScript");
  registry.Add<TaskKeyFoundedScript>("TaskKeyFoundedScript");
  registry.Add<TaskTriggerArea>("TaskTriggerArea");
  registry.Add<TaskTriggerManager>("TaskTriggerManager");
  registry.Add<InterestPoint>("InterestPoint");
}
