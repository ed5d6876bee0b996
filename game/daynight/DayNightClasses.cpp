#include "game/daynight/DayNightClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "game/daynight/BlinkEffect.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/MusicPlayer.h"
#include "game/daynight/NightSwitcher.h"
#include "game/tasks/TaskTimer.h"

void RegisterDayNightClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<DayNight>("DayNight");
  registry.Add<NightSwitcher>("NightSwitcher");
  registry.Add<BatteryRandomSpawner>("BatteryRandomSpawner");
  registry.Add<BlinkEffect>("BlinkEffect");
  registry.Add<MusicPlayer>("MusicPlayer");
  // The night countdown lives with the tasks but is built with the night.
  registry.Add<TaskTimer>("TaskTimer");
}
