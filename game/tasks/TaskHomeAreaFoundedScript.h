// TaskHomeAreaFoundedScript: home is reached in the prologue: the first quest's
// achievement, and the key appears.
// Scenes, saves and the design bind its names as spelled (TaskHomeAreaFoundedScript): do not "fix" them.
#pragma once

#include "game/tasks/ATaskScript.h"

class TaskHomeAreaFoundedScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> key;

  static void Describe(engine::ClassBuilder<TaskHomeAreaFoundedScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
