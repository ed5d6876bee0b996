// TaskDoneIfGone: a task whose item the player took before the task was given (the
// hallway's key from a cabinet opened early, say) would wait for it for ever. Such a
// task counts as done as soon as it is given, if its item is gone by then.
#pragma once

#include "engine/core/ClassRegistry.h"

class TaskDoneIfGone : public engine::Component {
 public:
  int _taskId = -1;
  engine::Ref<engine::SceneObject> _item;  // gone once the player has it

  static void Describe(engine::ClassBuilder<TaskDoneIfGone>& c);

  void Start() override;
};
