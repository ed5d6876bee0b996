// BatteryRandomSpawner: places the night's four batteries, each template once,
// at four different spawn points picked at random.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"

class BatteryRandomSpawner : public engine::Component {
 public:
  static constexpr int BATTERY_COUNT = 4;

  std::vector<engine::TemplateRef> batteryTemplates;          // exactly four
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;  // at least four; position and rotation are used

  static void Describe(engine::ClassBuilder<BatteryRandomSpawner>& c);

  // Four new batteries at the top level; earlier ones stay where they are.
  void SpawnAllBatteries();

  // Each order equally likely, drawn from the engine's generator so runs repeat.
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) std::swap(items[i], items[engine::Random::Range(i, count)]);
  }
};
