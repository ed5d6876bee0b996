#include "game/roomflow/LoopTeleportGoToDayTaskScript.h"

#include "engine/core/Log.h"
#include "game/companion/Rilo.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/NightSwitcher.h"
#include "game/roomflow/NightLoopSteps.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskScriptSteps.h"

void LoopTeleportGoToDayTaskScript::Describe(engine::ClassBuilder<LoopTeleportGoToDayTaskScript>& c) {
  c.Base<ATaskScript>()
      .Field("_portalEffect", &LoopTeleportGoToDayTaskScript::_portalEffect)
      .Field("_riloManager", &LoopTeleportGoToDayTaskScript::_riloManager)
      .Field("_nightSwitcher", &LoopTeleportGoToDayTaskScript::_nightSwitcher);
}

void LoopTeleportGoToDayTaskScript::StartScript() { StartRoutine(EveryMorning()); }

void LoopTeleportGoToDayTaskScript::AfterScriptEvent() { ShowHideObjects(); }

engine::Routine LoopTeleportGoToDayTaskScript::EveryMorning() {
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::HideCrazyRilo, "HideCrazyRilo");
  GameData* data = GameData::InstanceFor("LoopTeleportGoToDayTaskScript");
  if (data && data->IsNightStarted()) {
    TaskScriptSteps::Unlock(AchievementsController::Survivor);
    data->SetIsNightStarted(false);
  }
  TaskScriptSteps::SetPlayerCanMove(false);
  if (DayNight* dayNight = NightLoopSteps::FindDayNight(*this)) {
    dayNight->SetDay(true);
    co_await NightLoopSteps::WaitForTransition(*dayNight);
  }
  TaskScriptSteps::SetPlayerCanMove(true);
  if (TaskManager* tasks = TaskManager::Instance.Get()) {
    tasks->AssignTask(Constants::TASK_EXPLORE_RILO_HOUSE);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_PLACE_BATTERY);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_GO_TELEPORT);
  } else {
    engine::Log::Error("LoopTeleportGoToDayTaskScript on '", Name(),
                       "': no TaskManager; the night tasks stay as they are");
  }
  TaskScriptSteps::SetActive(*this, _portalEffect.Get(), "_portalEffect", false);
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::WakeAtHome, "WakeAtHome");
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::ShowRilo, "ShowRilo");
  if (_nightSwitcher)
    _nightSwitcher->StartNightSwitchTimer();
  else
    engine::Log::Error("LoopTeleportGoToDayTaskScript on '", Name(), "': _nightSwitcher is not set; no countdown");
  AfterScriptEvent();
}
