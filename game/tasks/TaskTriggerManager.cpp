#include "game/tasks/TaskTriggerManager.h"

#include "engine/core/Log.h"

void TaskTriggerManager::Describe(engine::ClassBuilder<TaskTriggerManager>& c) {
  c.Field("taskTriggerOrderedList", &TaskTriggerManager::taskTriggerOrderedList);
}

// The task manager loads the stored states in its creation step, so they are
// known here whatever the order of the start steps.
void TaskTriggerManager::Start() {
  for (const auto& area : taskTriggerOrderedList) {
    if (area)
      area->AfterScriptEvent();
    else
      engine::Log::Error("TaskTriggerManager on '", Name(),
                         "': an entry of taskTriggerOrderedList is missing; skipped");
  }
}
