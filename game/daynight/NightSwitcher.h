// NightSwitcher: the night loop of the companion's house. After each morning a
// countdown (the scene's TaskTimer) runs on the scanner monitor; at zero night
// falls: the day task ends, the battery hunt begins and the companion turns hostile.
// The monitor and the companion sit above this layer: they hear the events below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"

class DayNight;
class BatteryRandomSpawner;

class NightSwitcher : public engine::Component {
 public:
  static constexpr const char* REMOTE_KEY_NIGHT_WAIT = "night_time_wait_period";
  static constexpr const char* BILLBOARD_CHILD = "CanvasBillboard";

  float nightTimeToStartSec = 180;  // seconds from the start of the countdown to night [Limit: >= 0]
  engine::Ref<DayNight> _dayNight;
  engine::Ref<engine::SceneObject> loopBatteryScannerZone;  // activated at night
  // The companion's object: her Rilo component hears onNightBegan.
  engine::Ref<engine::SceneObject> riloManager;
  engine::Ref<BatteryRandomSpawner> batteryRandomSpawner;
  // The scanner monitor (read by its object), which hears the countdown's events.
  engine::Ref<engine::Component> scannerMonitor;
  std::vector<engine::Ref<engine::SceneObject>> _objectToHide;  // hidden or made unusable at night
  bool countdownActive = false;

  engine::Event<const std::string&> onCountdownStarted;  // the monitor's top line
  engine::Event<const std::string&> onCountdownShown;    // the remaining time, "02:59"
  engine::Event<> onNightBegan;                          // the companion turns, the monitor goes dark

  static void Describe(engine::ClassBuilder<NightSwitcher>& c);

  void Start() override;
  void Update() override;

  void StartNightSwitchTimer();
  void PlanningNightSwitch();
  bool IsNightQuestActive() const;
  void HideNightObjects();
  void UpdateCountdownDisplay();
  void InitRemoteConfigValues();

  // "02:59" for 179.6 s: whole minutes and seconds, two digits at least.
  static std::string CountdownText(float remainingSeconds);

 private:
  void SpawnBatteries();
};
