#include "game/roomflow/LoopTeleportGoToDayTaskScript.h"

#include "engine/core/Log.h"
#include "game/companion/Rilo.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/daynight/NightSwitcher.h"
#include "game/roomflow/NightLoopSteps.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskScriptSteps.h"

void LoopTeleportGoToDayTaskScript::Describe(engine::ClassBuilder<LoopTeleportGoToDayTaskScript>& c) {
  DescribeMorning(c);
}

void LoopTeleportGoToDayTaskScript::StartScript() { StartRoutine(EveryMorning()); }

engine::Routine LoopTeleportGoToDayTaskScript::EveryMorning() {
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::HideCrazyRilo, "HideCrazyRilo");
  GameData* data = GameData::InstanceFor("LoopTeleportGoToDayTaskScript");
  if (data && data->IsNightStarted()) {
    TaskScriptSteps::Unlock(AchievementsController::Survivor);
    data->SetIsNightStarted(false);
  }
  co_await BringTheDay();
  if (TaskManager* tasks = TaskManager::Instance.Get()) {
    tasks->AssignTask(Constants::TASK_EXPLORE_RILO_HOUSE);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_PLACE_BATTERY);
    tasks->ResetTask(Constants::TASK_NEXT_NIGHT_GO_TELEPORT);
  } else {
    engine::Log::Error("LoopTeleportGoToDayTaskScript on '", Name(),
                       "': no TaskManager; the night tasks stay as they are");
  }
  WakeTheHouse();
  StartCountdown();
  AfterScriptEvent();
}
