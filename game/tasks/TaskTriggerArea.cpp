/*
 * Turns the player's entry into a report to the TaskManager and runs the linked script when that
 * report is accepted. The same script is reached by a second path, AfterScriptEvent, which applies
 * its end state from stored progress and does not call StartScript.
 */
#include "game/tasks/TaskTriggerArea.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/tasks/TaskManager.h"

namespace {
constexpr const char* PLAYER_TAG = "Player";
}

void TaskTriggerArea::Describe(engine::ClassBuilder<TaskTriggerArea>& c) {
  c.Field("_taskId", &TaskTriggerArea::_taskId)
      .Field("_objectiveName", &TaskTriggerArea::_objectiveName)
      .Field("_taskScript", &TaskTriggerArea::_taskScript)
      .Field("initOnlyIfTaskAssignedAndNotDone", &TaskTriggerArea::initOnlyIfTaskAssignedAndNotDone)
      .State("IsAvailable", &TaskTriggerArea::IsAvailable)
      .Method("AfterScriptEvent", &TaskTriggerArea::AfterScriptEvent);
}

bool TaskTriggerArea::IsAvailable() const {
  if (_taskId == -1) return true;
  const TaskManager* tasks = TaskManager::Instance.Get();
  // Without a TaskManager an area tied to a task is closed, while one with -1 stays open.
  return tasks && _taskId == tasks->AssignedTaskId;
}

void TaskTriggerArea::OnTriggerEnter(engine::Collider& other) {
  if (!IsAvailable() || !other.Object().CompareTag(PLAYER_TAG)) return;
  TaskManager* tasks = TaskManager::Instance.Get();
  // Still needed after IsAvailable, which answers true for -1 without looking for a manager.
  if (!tasks) {
    engine::Log::Error("TaskTriggerArea on '", Name(), "': no TaskManager in the scene; ", _objectiveName,
                       " not reported");
    return;
  }
  if (!tasks->CheckTaskByName(_objectiveName) || !_taskScript) return;
  _taskScript->StartScript();
}

void TaskTriggerArea::AfterScriptEvent() {
  const TaskManager* tasks = TaskManager::Instance.Get();
  // With -1 there is no single task whose state could be asked for.
  if (_taskId == -1 || !_taskScript || !tasks) return;
  // For example, with _taskId 4 done, the script's end state is applied if the flag is false and
  // skipped if it is true.
  const bool apply = initOnlyIfTaskAssignedAndNotDone ? !tasks->IsTaskDone(_taskId) && tasks->IsTaskAssign(_taskId)
                                                      : tasks->IsTaskDone(_taskId);
  if (apply) _taskScript->AfterScriptEvent();
}
