#include "game/roomflow/TeleportToDayScript.h"

#include "engine/core/Log.h"
#include "game/companion/Rilo.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/NightSwitcher.h"
#include "game/roomflow/NightLoopSteps.h"
#include "game/tasks/TaskScriptSteps.h"

void TeleportToDayScript::AfterScriptEvent() { ShowHideObjects(); }

engine::Routine TeleportToDayScript::BringTheDay() {
  TaskScriptSteps::SetPlayerCanMove(false);
  if (DayNight* dayNight = NightLoopSteps::FindDayNight(*this)) {
    dayNight->SetDay(true);
    co_await NightLoopSteps::WaitForTransition(*dayNight);
  }
  TaskScriptSteps::SetPlayerCanMove(true);
}

void TeleportToDayScript::WakeTheHouse() {
  TaskScriptSteps::SetActive(*this, _portalEffect.Get(), "_portalEffect", false);
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::WakeAtHome, "WakeAtHome");
  NightLoopSteps::CallRilo(*this, _riloManager.Get(), &Rilo::ShowRilo, "ShowRilo");
}

void TeleportToDayScript::StartCountdown() {
  if (_nightSwitcher)
    _nightSwitcher->StartNightSwitchTimer();
  else
    engine::Log::Error(ClassName(), " on '", Name(), "': _nightSwitcher is not set; no countdown");
}
