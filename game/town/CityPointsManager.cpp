/*
 * Serves random places in town from three lists set in the scene, reached through the shared
 * Instance. Every request goes through Draw, which logs an empty list or a missing entry and
 * returns nullptr; only the spawn request replaces that with a position of its own.
 */
#include "game/town/CityPointsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void CityPointsManager::Describe(engine::ClassBuilder<CityPointsManager>& c) {
  c.Field("SpawnPoints", &CityPointsManager::SpawnPoints)
      .Field("TargetPoints", &CityPointsManager::TargetPoints)
      .Field("Doors", &CityPointsManager::Doors);
}

void CityPointsManager::Awake() { Instance = this; }

void CityPointsManager::OnDestroy() {
  // Another manager may have taken over Instance since; it must not be cleared by the older one's
  // end.
  if (Instance.Get() == this) Instance = nullptr;
}

engine::Vector3 CityPointsManager::GetRandomSpawnPoint() {
  engine::SceneObject* point = Draw(SpawnPoints, "SpawnPoints");
  if (!point) return GetTransform().Position();
  engine::Vector3 position = point->GetTransform().Position();
  // With a scatter of 1.5, a point at x = 10 gives an x between 8.5 and 11.5; the height is kept.
  position.x += engine::Random::Range(-SPAWN_SCATTER, SPAWN_SCATTER);
  position.z += engine::Random::Range(-SPAWN_SCATTER, SPAWN_SCATTER);
  return position;
}

engine::SceneObject* CityPointsManager::GetRandomTargetPoint() { return Draw(TargetPoints, "TargetPoints"); }

engine::SceneObject* CityPointsManager::GetRandomDoor() { return Draw(Doors, "Doors"); }

engine::SceneObject* CityPointsManager::Draw(const std::vector<engine::Ref<engine::SceneObject>>& points,
                                             const char* list) {
  if (points.empty()) {
    engine::Log::Error("CityPointsManager on '", Name(), "': ", list, " is empty");
    return nullptr;
  }
  // The integer Range excludes its upper bound, so size() is never drawn as an index. A missing
  // entry is not drawn again, so callers must expect nullptr.
  engine::SceneObject* point = points[engine::Random::Range(0, static_cast<int>(points.size()))].Get();
  if (!point) engine::Log::Error("CityPointsManager on '", Name(), "': a point of ", list, " is missing");
  return point;
}
