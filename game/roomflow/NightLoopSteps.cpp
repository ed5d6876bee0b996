#include "game/roomflow/NightLoopSteps.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/companion/Rilo.h"
#include "game/daynight/DayNight.h"
#include "game/tasks/ATaskScript.h"

namespace NightLoopSteps {

DayNight* FindDayNight(const ATaskScript& script) {
  DayNight* dayNight = script.GetWorld().FindFirst<DayNight>();
  if (!dayNight) engine::Log::Error(script.ClassName(), " on '", script.Name(), "': the scene has no DayNight");
  return dayNight;
}

engine::Routine WaitForTransition(DayNight& dayNight) {
  engine::Ref<DayNight> light = &dayNight;
  while (light && !light->IsTransitionEnded) co_await engine::NextFrame{};
}

void CallRilo(const ATaskScript& script, engine::SceneObject* riloManager, void (Rilo::*step)(), const char* method) {
  Rilo* rilo = riloManager ? riloManager->GetComponent<Rilo>() : nullptr;
  if (rilo)
    (rilo->*step)();
  else
    engine::Log::Error(script.ClassName(), " on '", script.Name(), "': no companion (Rilo) on _riloManager; ", method,
                       " skipped");
}

}  // namespace NightLoopSteps
