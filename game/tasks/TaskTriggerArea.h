// TaskTriggerArea: a trigger volume that reports its objective name when the
// player walks in and, when that completes a task, runs the task's script.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/TriggerListener.h"
#include "game/tasks/ATaskScript.h"

class TaskTriggerArea : public engine::Component, public engine::TriggerListener {
 public:
  int _taskId = -1;  // -1: any task
  std::string _objectiveName;
  engine::Ref<ATaskScript> _taskScript;
  bool initOnlyIfTaskAssignedAndNotDone = false;

  static void Describe(engine::ClassBuilder<TaskTriggerArea>& c);

  bool IsAvailable() const;
  void OnTriggerEnter(engine::Collider& other) override;
  // Re-applies the script's end state at scene start for a task already done
  // (or, with initOnlyIfTaskAssignedAndNotDone, one assigned and not done).
  void AfterScriptEvent();
};
