#include "game/daynight/NightSwitcher.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "game/daynight/DayNight.h"
#include "game/interaction/ItemScript.h"
#include "game/services/AnalyticManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTimer.h"

namespace {

// Names this switcher in its analytics events and in the error GameData::InstanceFor logs when
// there is no instance.
constexpr const char* CALLER = "NightSwitcher";

TaskManager* Tasks() {
  TaskManager* manager = TaskManager::Instance.Get();
  if (!manager) engine::Log::Error("NightSwitcher: no TaskManager in the scene");
  return manager;
}

// False without a task manager, and silent about it, unlike Tasks().
bool IsAssignedAndNotDone(int taskID) {
  const TaskManager* manager = TaskManager::Instance.Get();
  return manager && manager->IsTaskAssign(taskID) && !manager->IsTaskDone(taskID);
}

}  // namespace

void NightSwitcher::Describe(engine::ClassBuilder<NightSwitcher>& c) {
  c.Field("nightTimeToStartSec", &NightSwitcher::nightTimeToStartSec)
      .Field("_dayNight", &NightSwitcher::_dayNight)
      .Field("loopBatteryScannerZone", &NightSwitcher::loopBatteryScannerZone)
      .Field("riloManager", &NightSwitcher::riloManager)
      .Field("batteryRandomSpawner", &NightSwitcher::batteryRandomSpawner)
      .Field("scannerMonitor", &NightSwitcher::scannerMonitor)
      .Field("_objectToHide", &NightSwitcher::_objectToHide)
      .Field("countdownActive", &NightSwitcher::countdownActive)
      .Method("StartNightSwitchTimer", &NightSwitcher::StartNightSwitchTimer)
      .Method("PlanningNightSwitch", &NightSwitcher::PlanningNightSwitch)
      .Method("IsNightQuestActive", &NightSwitcher::IsNightQuestActive)
      .Method("HideNightObjects", &NightSwitcher::HideNightObjects)
      .Method("UpdateCountdownDisplay", &NightSwitcher::UpdateCountdownDisplay)
      .Method("InitRemoteConfigValues", &NightSwitcher::InitRemoteConfigValues);
}

void NightSwitcher::Start() {
  // Must come before the timer is started below, which takes its length from nightTimeToStartSec.
  InitRemoteConfigValues();
  // Owned by this switcher: the timer outlives the scene, the subscription must not.
  TaskTimer::Instance().onTimerEnd.Subscribe(this, [this] { PlanningNightSwitch(); });
  // The timer's end is already subscribed to at this point, so it cannot be missed.
  if (IsAssignedAndNotDone(Constants::TASK_EXPLORE_RILO_HOUSE)) StartNightSwitchTimer();
  // Covers a scene that starts with the battery task already open: the batteries are placed
  // without going through PlanningNightSwitch.
  if (IsAssignedAndNotDone(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND)) SpawnBatteries();
}

void NightSwitcher::Update() {
  if (countdownActive) UpdateCountdownDisplay();
}

void NightSwitcher::InitRemoteConfigValues() {
  const RemoteConfig& config = RemoteConfig::Instance();
  if (!config.HasValue(REMOTE_KEY_NIGHT_WAIT) && !RemoteSettings::Instance().IsInitialized()) {
    // A launch straight into this scene starts before the remote defaults are registered.
    engine::Log::Info("nightTimeToStartSec before the remote configuration is ready - ", nightTimeToStartSec);
    return;
  }
  std::string failure;
  if (!config.HasValue(REMOTE_KEY_NIGHT_WAIT))
    failure = std::string("no value for \"") + REMOTE_KEY_NIGHT_WAIT + "\"";
  else if (const std::int64_t seconds = config.GetLong(REMOTE_KEY_NIGHT_WAIT); seconds < 0)
    failure = std::string("\"") + REMOTE_KEY_NIGHT_WAIT + "\" is negative: " + std::to_string(seconds);
  else
    nightTimeToStartSec = static_cast<float>(seconds);
  if (failure.empty()) {
    engine::Log::Info("nightTimeToStartSec From RC - ", nightTimeToStartSec);
    return;
  }
  engine::Log::Error("Error while get nightTimeToStartSec from RC");
  engine::Log::Error(failure);
}

void NightSwitcher::StartNightSwitchTimer() {
  SendAnalyticsEvent("start_night_switch_timer", CALLER);
  countdownActive = true;
  if (!scannerMonitor)
    engine::Log::Error("NightSwitcher on ", Name(), ": no scannerMonitor, the countdown is not shown");
  onCountdownStarted.Invoke(engine::Localization::Instance().Text("scanner_wait_night_top_text"));
  TaskTimer::Instance().StartTimer(nightTimeToStartSec);
}

void NightSwitcher::UpdateCountdownDisplay() {
  const float remaining = TaskTimer::Instance().remainingTime;
  if (remaining <= 0) {
    countdownActive = false;
    return;
  }
  onCountdownShown.Invoke(CountdownText(remaining));
}

// Rounds down to whole seconds: 125.9 gives 2 minutes and 5 seconds, "02:05", and the last second
// reads "00:00". Minutes are not wrapped into hours, so 6000 seconds gives "100:00".
std::string NightSwitcher::CountdownText(float remainingSeconds) {
  const int minutes = static_cast<int>(std::floor(remainingSeconds / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(remainingSeconds, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void NightSwitcher::PlanningNightSwitch() {
  SendAnalyticsEvent("night_switch_enter", CALLER);
  GameData* data = GameData::InstanceFor(CALLER);
  if (data) data->IncNightEnterCount();
  if (_dayNight)
    _dayNight->SetNight(false);
  else
    engine::Log::Error("NightSwitcher on ", Name(), ": no _dayNight, the light stays as it is");
  if (TaskManager* manager = Tasks()) {
    manager->DoneTask(Constants::TASK_EXPLORE_RILO_HOUSE, false);
    manager->StartRoutine(manager->WaitAndAssign(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND));
  }
  if (loopBatteryScannerZone)
    loopBatteryScannerZone->SetActive(true);
  else
    engine::Log::Error("NightSwitcher on ", Name(), ": no loopBatteryScannerZone to activate");
  SpawnBatteries();
  if (!riloManager)
    engine::Log::Error("NightSwitcher on ", Name(), ": no Rilo to call ShowCrazyRilo, going on without her");
  onNightBegan.Invoke();
  HideNightObjects();
  if (data) data->SetIsNightStarted(true);
}

// Asks only whether the battery task is assigned; unlike IsAssignedAndNotDone, it does not check
// whether the task is done.
bool NightSwitcher::IsNightQuestActive() const {
  const TaskManager* manager = TaskManager::Instance.Get();
  return manager && manager->IsTaskAssign(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND);
}

void NightSwitcher::HideNightObjects() {
  for (const engine::Ref<engine::SceneObject>& object : _objectToHide) {
    if (!object) continue;
    // Objects with an ItemScript stay in the scene: only the script and the billboard child are
    // switched off. Anything else is deactivated whole, and empty entries are skipped.
    ItemScript* item = object->GetComponent<ItemScript>();
    if (!item) {
      object->SetActive(false);
      continue;
    }
    item->SetEnabled(false);
    if (engine::Transform* billboard = object->GetTransform().Find(BILLBOARD_CHILD))
      billboard->Object().SetActive(false);
  }
}

// Each call adds a new set, as the spawner removes nothing. Start and PlanningNightSwitch both
// come through here, so a missing spawner is logged in one place.
void NightSwitcher::SpawnBatteries() {
  if (batteryRandomSpawner)
    batteryRandomSpawner->SpawnAllBatteries();
  else
    engine::Log::Error("NightSwitcher on ", Name(), ": no batteryRandomSpawner, no battery is placed");
}
