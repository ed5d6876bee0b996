// TaskFindItemsScript: the story's first night falls: the player stops while the
// light fades to night, then the portal effect goes.
#pragma once

#include "game/tasks/ATaskScript.h"

class TaskFindItemsScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;

  static void Describe(engine::ClassBuilder<TaskFindItemsScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;

 private:
  engine::Routine NightFall();
};
