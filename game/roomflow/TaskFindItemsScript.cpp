#include "game/roomflow/TaskFindItemsScript.h"

#include "game/daynight/DayNight.h"
#include "game/roomflow/NightLoopSteps.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskScriptSteps.h"

void TaskFindItemsScript::Describe(engine::ClassBuilder<TaskFindItemsScript>& c) {
  c.Base<ATaskScript>().Field("_portalEffect", &TaskFindItemsScript::_portalEffect);
}

void TaskFindItemsScript::StartScript() { StartRoutine(NightFall()); }

void TaskFindItemsScript::AfterScriptEvent() { ShowHideObjects(); }

engine::Routine TaskFindItemsScript::NightFall() {
  TaskScriptSteps::Unlock(AchievementsController::DarkSide);
  co_await engine::WaitForSeconds{1};
  TaskScriptSteps::SetPlayerCanMove(false);
  if (DayNight* dayNight = NightLoopSteps::FindDayNight(*this)) {
    dayNight->SetNight(true);
    co_await NightLoopSteps::WaitForTransition(*dayNight);
  }
  TaskScriptSteps::SetPlayerCanMove(true);
  TaskScriptSteps::SetActive(*this, _portalEffect.Get(), "_portalEffect", false);
  AfterScriptEvent();
}
