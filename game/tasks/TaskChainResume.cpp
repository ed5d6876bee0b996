/*
 * Gives the first undone task of a chain at start, unless it is the first task or is already
 * assigned.
 */
#include "game/tasks/TaskChainResume.h"

#include "engine/core/Log.h"
#include "game/tasks/TaskManager.h"

void TaskChainResume::Describe(engine::ClassBuilder<TaskChainResume>& c) {
  c.Field("firstTaskId", &TaskChainResume::firstTaskId);
}

void TaskChainResume::Start() {
  TaskManager* tasks = TaskManager::Instance.Get();
  if (!tasks) {
    engine::Log::Error("TaskChainResume on '", Name(), "': no TaskManager in the scene; the chain is not resumed");
    return;
  }
  const int id = tasks->FirstUndoneInChain(firstTaskId);
  // Zero means that nothing is left to give. With tasks 1 and 2 done and 3 next, the id is 3.
  if (id == 0) return;
  if (!tasks->GetTaskById(id)) {
    engine::Log::Error("TaskChainResume on '", Name(), "': the scene's tasks hold no task ", id);
    return;
  }
  // A given task is shown again by the task manager itself.
  if (id != firstTaskId && !tasks->IsTaskAssign(id)) tasks->AssignTask(id);
}
