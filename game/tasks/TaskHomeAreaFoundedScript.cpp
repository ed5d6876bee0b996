/*
 * Unlocks the first quest's achievement and shows the key; only StartScript does the unlocking, so
 * re-applying the state through AfterScriptEvent just shows the key.
 */
#include "game/tasks/TaskHomeAreaFoundedScript.h"

#include "game/services/AchievementsController.h"
#include "game/tasks/TaskScriptSteps.h"

void TaskHomeAreaFoundedScript::Describe(engine::ClassBuilder<TaskHomeAreaFoundedScript>& c) {
  c.Base<ATaskScript>().Field("key", &TaskHomeAreaFoundedScript::key);
}

void TaskHomeAreaFoundedScript::StartScript() {
  TaskScriptSteps::Unlock(AchievementsController::FirstQuestPassed);
  AfterScriptEvent();
}

void TaskHomeAreaFoundedScript::AfterScriptEvent() { TaskScriptSteps::SetActive(*this, key.Get(), "key", true); }
