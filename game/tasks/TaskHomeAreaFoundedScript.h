// TaskHomeAreaFoundedScript: home is reached in the prologue: the first quest's
// achievement, and the key appears.
#pragma once

#include "game/tasks/ATaskScript.h"

class TaskHomeAreaFoundedScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> key;

  static void Describe(engine::ClassBuilder<TaskHomeAreaFoundedScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
