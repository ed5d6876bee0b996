#include "game/roomflow/TaskTeleportGoToDayScript.h"

#include "engine/core/Log.h"
#include "game/companion/Rilo.h"
#include "game/core/GameData.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/NightSwitcher.h"
#include "game/roomflow/NightLoopSteps.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskScriptSteps.h"

void TaskTeleportGoToDayScript::Describe(engine::ClassBuilder<TaskTeleportGoToDayScript>& c) {
  c.Base<ATaskScript>()
      .Field("_portalEffect", &TaskTeleportGoToDayScript::_portalEffect)
      .Field("_riloManager", &TaskTeleportGoToDayScript::_riloManager)
      .Field("_nightSwitcher", &TaskTeleportGoToDayScript::_nightSwitcher);
}

void TaskTeleportGoToDayScript::StartScript() { StartRoutine(FirstMorning()); }

void TaskTeleportGoToDayScript::AfterScriptEvent() { ShowHideObjects(); }

engine::Routine TaskTeleportGoToDayScript::FirstMorning() {
  TaskScriptSteps::Unlock(AchievementsController::FirstNight);
  TaskScriptSteps::SetPlayerCanMove(false);
  if (DayNight* dayNight = NightLoopSteps::FindDayNight(*this)) {
    dayNight->SetDay(true);
    co_await NightLoopSteps::WaitForTransition(*dayNight);
  }
  TaskScriptSteps::SetPlayerCanMove(true);
  TaskScriptSteps::SetActive(*this, _portalEffect.Get(), "_portalEffect", false);
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::WakeAtHome, "WakeAtHome");
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::ShowRilo, "ShowRilo");
  if (GameData* data = GameData::InstanceFor("TaskTeleportGoToDayScript")) data->SetIsNeedShowRilo(true);
  if (_nightSwitcher)
    _nightSwitcher->StartNightSwitchTimer();
  else
    engine::Log::Error("TaskTeleportGoToDayScript on '", Name(), "': _nightSwitcher is not set; no countdown");
  AfterScriptEvent();
}
