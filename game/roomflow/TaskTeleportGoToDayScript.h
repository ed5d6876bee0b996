// TaskTeleportGoToDayScript: the first morning: day returns behind a fade, the
// companion is shown from now on and the countdown to the next night starts.
#pragma once

#include "game/tasks/ATaskScript.h"

class NightSwitcher;

class TaskTeleportGoToDayScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;
  engine::Ref<engine::SceneObject> _riloManager;  // carries the companion's "Rilo" component
  engine::Ref<NightSwitcher> _nightSwitcher;

  static void Describe(engine::ClassBuilder<TaskTeleportGoToDayScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;

 private:
  engine::Routine FirstMorning();
};
