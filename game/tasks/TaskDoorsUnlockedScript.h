// TaskDoorsUnlockedScript: a locked door passed with its key stays unlocked. The
// key in the hand is not kept over a restart, so the doors are unlocked again when
// the scene loads after the step, and whatever the step showed or hid is re-applied.
#pragma once

#include <vector>

#include "game/interaction/DoorScript.h"
#include "game/tasks/ATaskScript.h"

class TaskDoorsUnlockedScript : public ATaskScript {
 public:
  std::vector<engine::Ref<DoorScript>> _doors;

  static void Describe(engine::ClassBuilder<TaskDoorsUnlockedScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
