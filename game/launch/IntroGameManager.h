// IntroGameManager: starts the prologue scene: sends the player home (the first
// task of the street), picks up a chain left between two tasks, and titles the
// chapter. What the player did in the seconds before a task was given counts for
// it: the key already taken, the area already stood in.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"

class TaskManager;
class TaskItem;

class IntroGameManager : public engine::Component {
 public:
  engine::Ref<engine::Text> chapterName;

  void Start() override;

  static void Describe(engine::ClassBuilder<IntroGameManager>& c) {
    c.Field("chapterName", &IntroGameManager::chapterName);
  }

 private:
  void AssignFirstTask(TaskManager& tasks);
  void OnTaskAssigned(TaskManager& tasks, const TaskItem& task);
  void CountKeyTakenEarly(TaskManager& tasks, const TaskItem& task) const;
};
