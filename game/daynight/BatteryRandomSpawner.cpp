/*
 * Checks both lists, shuffles copies of them, then pairs the first four entries by index and
 * creates a battery at each point's pose. A wrong list size ends the call before anything is
 * placed.
 */
#include "game/daynight/BatteryRandomSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void BatteryRandomSpawner::Describe(engine::ClassBuilder<BatteryRandomSpawner>& c) {
  c.Field("batteryTemplates", &BatteryRandomSpawner::batteryTemplates)
      .Field("spawnPoints", &BatteryRandomSpawner::spawnPoints)
      .Method("SpawnAllBatteries", &BatteryRandomSpawner::SpawnAllBatteries);
}

void BatteryRandomSpawner::SpawnAllBatteries() {
  if (batteryTemplates.size() != BATTERY_COUNT) {
    engine::Log::Error("Нужно ровно 4 префаба батареек!");
    return;
  }
  if (spawnPoints.size() < BATTERY_COUNT) {
    engine::Log::Error("Нужно минимум 4 позиции для спавна!");
    return;
  }
  // Copies, so the configured lists keep their order. With six points, the two shuffled to the end
  // get no battery.
  std::vector<engine::Ref<engine::SceneObject>> points = spawnPoints;
  std::vector<engine::TemplateRef> templates = batteryTemplates;
  Shuffle(points);
  Shuffle(templates);
  for (int i = 0; i < BATTERY_COUNT; ++i) {
    engine::SceneObject* point = points[i].Get();
    if (!point) {
      engine::Log::Error("BatteryRandomSpawner on ", Name(), ": a spawn point is missing, battery ", templates[i].path,
                         " not placed");
      // Only this battery is lost; the loop still places the others.
      continue;
    }
    const engine::Transform& pose = point->GetTransform();
    GetWorld().Instantiate(templates[i].path, pose.Position(), pose.Rotation());
  }
}
