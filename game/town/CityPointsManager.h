// CityPointsManager: the town's spawn points, walk targets and house doors, from
// which the townsfolk draw where to appear, where to walk and where to go home.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CityPointsManager : public engine::Component {
 public:
  static inline engine::Ref<CityPointsManager> Instance;  // the last one created

  std::vector<engine::Ref<engine::SceneObject>> SpawnPoints;
  std::vector<engine::Ref<engine::SceneObject>> TargetPoints;
  std::vector<engine::Ref<engine::SceneObject>> Doors;

  static constexpr float SPAWN_SCATTER = 1.5f;  // metres either way in x and z

  static void Describe(engine::ClassBuilder<CityPointsManager>& c);

  void Awake() override;
  void OnDestroy() override;

  // A spawn point's position scattered in x and z; where there is none, this
  // object's own position, with an error.
  engine::Vector3 GetRandomSpawnPoint();
  // nullptr, with an error, when the list has no live point.
  engine::SceneObject* GetRandomTargetPoint();
  engine::SceneObject* GetRandomDoor();

 private:
  engine::SceneObject* Draw(const std::vector<engine::Ref<engine::SceneObject>>& points, const char* list);
};
