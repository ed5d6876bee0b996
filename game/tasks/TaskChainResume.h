// TaskChainResume: a game left in the seconds between one task's end and the next
// one's start stored the first as done and the next as not yet given, and the task
// manager alone would show no task at all. At start this follows the chain from its
// first task to the first one not done and gives it. Sits after the TaskManager.
#pragma once

#include "engine/core/ClassRegistry.h"

class TaskChainResume : public engine::Component {
 public:
  int firstTaskId = 0;  // the chain's first task; the task manager gives that one itself

  static void Describe(engine::ClassBuilder<TaskChainResume>& c);

  void Start() override;
};
