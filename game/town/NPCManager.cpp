/*
 * Polls the simulation clock and moves the townsfolk between the streets and their homes. Start
 * launches the endless Clock routine, which calls CheckTimeAndDecide; that compares the
 * DayNightManager's time with two hours and hands over to SendHome or BringOut. SendEveryoneToHome
 * remembers the phase, so a change is ordered once and not again at the next check.
 */
#include "game/town/NPCManager.h"

#include "engine/core/Log.h"
#include "game/town/CityPointsManager.h"
#include "game/town/DayNightManager.h"

void NPCManager::Describe(engine::ClassBuilder<NPCManager>& c) {
  c.Field("Civilians", &NPCManager::Civilians)
      .Field("GoingOutHour", &NPCManager::GoingOutHour)
      .Field("GoingHomeHour", &NPCManager::GoingHomeHour);
  c.State("SendEveryoneToHome", &NPCManager::SendEveryoneToHome);
  c.Method("CheckTimeAndDecide", &NPCManager::CheckTimeAndDecide);
}

void NPCManager::Awake() { Instance = this; }

void NPCManager::Start() { StartRoutine(Clock()); }

void NPCManager::OnDestroy() {
  // A newer manager may have taken Instance already; destroying an older one must not clear it.
  if (Instance.Get() == this) Instance = nullptr;
}

engine::Routine NPCManager::Clock() {
  for (;;) {
    co_await engine::WaitForSeconds{CHECK_SECONDS};
    CheckTimeAndDecide();
  }
}

void NPCManager::CheckTimeAndDecide() {
  const DayNightManager* clock = DayNightManager::Instance.Get();
  if (!clock) {
    engine::Log::Error("NPCManager on '", Name(), "': no DayNightManager; the townsfolk keep to what they do");
    return;
  }
  const float homeAt = GoingHomeHour * DayNightManager::SECONDS_PER_HOUR;
  const float outAt = GoingOutHour * DayNightManager::SECONDS_PER_HOUR;
  // With the default hours the limits are 72000 and 28800 seconds. At 03:00 the time is 10800,
  // below both, so neither branch runs and whoever is at home stays there.
  if (clock->time > homeAt && !SendEveryoneToHome) {
    SendHome();
  } else if (clock->time < homeAt && clock->time > outAt && SendEveryoneToHome) {
    BringOut();
  }
}

void NPCManager::SendHome() {
  CityPointsManager* points = CityPointsManager::Instance.Get();
  if (!points) {
    engine::Log::Error("NPCManager on '", Name(), "': no CityPointsManager; nobody can go home");
    return;
  }
  for (const engine::Ref<CivilianController>& civilian : Civilians) {
    if (CivilianController* walker = civilian.Get())
      walker->GoToHome(points->GetRandomDoor());
    else
      engine::Log::Error("NPCManager on '", Name(), "': a civilian of Civilians is missing");
  }
  // Set only after the orders went out: without a CityPointsManager the flag stays false and the
  // next check tries again.
  SendEveryoneToHome = true;
}

void NPCManager::BringOut() {
  for (const engine::Ref<CivilianController>& civilian : Civilians) {
    if (CivilianController* walker = civilian.Get())
      walker->OutFromHome();
    else
      engine::Log::Error("NPCManager on '", Name(), "': a civilian of Civilians is missing");
  }
  SendEveryoneToHome = false;
}
