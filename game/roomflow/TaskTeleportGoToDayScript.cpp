#include "game/roomflow/TaskTeleportGoToDayScript.h"

#include "game/core/GameData.h"
#include "game/daynight/NightSwitcher.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskScriptSteps.h"

void TaskTeleportGoToDayScript::Describe(engine::ClassBuilder<TaskTeleportGoToDayScript>& c) { DescribeMorning(c); }

void TaskTeleportGoToDayScript::StartScript() { StartRoutine(FirstMorning()); }

engine::Routine TaskTeleportGoToDayScript::FirstMorning() {
  TaskScriptSteps::Unlock(AchievementsController::FirstNight);
  co_await BringTheDay();
  WakeTheHouse();
  if (GameData* data = GameData::InstanceFor("TaskTeleportGoToDayScript")) data->SetIsNeedShowRilo(true);
  StartCountdown();
  AfterScriptEvent();
}
