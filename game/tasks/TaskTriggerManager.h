// TaskTriggerManager: at scene start, brings the world into the state the stored
// progress says, area by area in story order, after the task manager loaded it.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/tasks/TaskTriggerArea.h"

class TaskTriggerManager : public engine::Component {
 public:
  std::vector<engine::Ref<TaskTriggerArea>> taskTriggerOrderedList;

  static void Describe(engine::ClassBuilder<TaskTriggerManager>& c);

  void Start() override;
};
