// TaskKeyFoundedScript: the key found, the prologue is passed and the player's
// room is loaded.
// Scenes, saves and the design bind its names as spelled (TaskKeyFoundedScript): do not "fix" them.
#pragma once

#include "game/tasks/ATaskScript.h"

class TaskKeyFoundedScript : public ATaskScript {
 public:
  static void Describe(engine::ClassBuilder<TaskKeyFoundedScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
