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
  int id = firstTaskId;
  // Bounded by the number of tasks, so that a chain that loops back cannot hang the start.
  for (std::size_t step = 0; tasks->IsTaskDone(id); ++step) {
    const TaskItem* task = tasks->GetTaskById(id);
    if (!task || task->NextTaskIDToAssign == 0 || step > tasks->LoadedTasks().size()) return;
    id = task->NextTaskIDToAssign;
  }
  if (!tasks->GetTaskById(id)) {
    engine::Log::Error("TaskChainResume on '", Name(), "': the scene's tasks hold no task ", id);
    return;
  }
  // A given task is shown again by the task manager itself.
  if (id != firstTaskId && !tasks->IsTaskAssign(id)) tasks->AssignTask(id);
}
