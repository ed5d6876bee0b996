/*
 * Completes a step of a task when it is given after its item has gone, by reporting the task's own
 * objective name.
 */
#include "game/tasks/TaskDoneIfGone.h"

#include "engine/core/Log.h"
#include "game/tasks/TaskManager.h"

void TaskDoneIfGone::Describe(engine::ClassBuilder<TaskDoneIfGone>& c) {
  c.Field("_taskId", &TaskDoneIfGone::_taskId).Field("_item", &TaskDoneIfGone::_item);
}

void TaskDoneIfGone::Start() {
  TaskManager* tasks = TaskManager::Instance.Get();
  if (!tasks) {
    engine::Log::Error("TaskDoneIfGone on '", Name(), "': no TaskManager in the scene; task ", _taskId,
                       " is not watched");
    return;
  }
  // Unset is not gone: without an item nothing is counted.
  if (!_item) {
    engine::Log::Error("TaskDoneIfGone on '", Name(), "': _item is not set; task ", _taskId, " is not watched");
    return;
  }
  tasks->onNewTaskAssigned.Subscribe(this, [this, tasks](TaskItem& task) {
    // The manager fires this event after the task is on the panel and marked assigned, so
    // CheckTaskByName can find it.
    if (task.ID == _taskId && !_item) tasks->CheckTaskByName(task.ObjectiveName);
  });
}
