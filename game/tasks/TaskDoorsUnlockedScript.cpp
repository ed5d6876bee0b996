#include "game/tasks/TaskDoorsUnlockedScript.h"

#include "engine/core/Log.h"

void TaskDoorsUnlockedScript::Describe(engine::ClassBuilder<TaskDoorsUnlockedScript>& c) {
  c.Base<ATaskScript>().Field("_doors", &TaskDoorsUnlockedScript::_doors);
}

void TaskDoorsUnlockedScript::StartScript() { AfterScriptEvent(); }

// Quietly: the lock's sound belongs to the moment the key turns, not to a load.
void TaskDoorsUnlockedScript::AfterScriptEvent() {
  ShowHideObjects();
  for (const auto& door : _doors) {
    if (door)
      door->isLocked = false;
    else
      engine::Log::Error("TaskDoorsUnlockedScript on '", Name(), "': an entry of _doors is missing; skipped");
  }
}
