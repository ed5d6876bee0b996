// LoopTeleportGoToDayTaskScript: every later morning: the companion is calm again, the
// night tasks are reset, the day task is assigned again and the countdown restarts.
#pragma once

#include "game/tasks/ATaskScript.h"

class NightSwitcher;

class LoopTeleportGoToDayTaskScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;
  engine::Ref<engine::SceneObject> _riloManager;  // carries the companion's "Rilo" component
  engine::Ref<NightSwitcher> _nightSwitcher;

  static void Describe(engine::ClassBuilder<LoopTeleportGoToDayTaskScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;

 private:
  engine::Routine EveryMorning();
};
