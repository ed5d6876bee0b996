// TaskKeyFoundedScript: the key found, the prologue is passed and the player's
// room is loaded.
#pragma once

#include "game/tasks/ATaskScript.h"

class TaskKeyFoundedScript : public ATaskScript {
 public:
  static void Describe(engine::ClassBuilder<TaskKeyFoundedScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
