// A headless world with navigation, and builders for the small scenes the
// navigation tests walk: marked boxes for ground and walls, and agents.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"

namespace nav_test {

constexpr double FRAME = 1.0 / 60.0;

class NavFixture : public ::testing::Test {
 protected:
  engine::World world;
  engine::NavSystem nav{world};

  // A box collider under a mark of its own.
  engine::SceneObject& Box(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                           bool walkable = true) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>()->size = size;
    object.AddComponent<engine::NavMeshStatic>()->walkable = walkable;
    return object;
  }

  // A 20 x 20 floor whose top is at y = 0.
  engine::SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

  // A wall 2 m high and 0.4 m thick from `from` to `to` along x or z.
  engine::SceneObject& Wall(const std::string& name, engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 center = (from + to) * 0.5f + engine::Vector3{0, 1, 0};
    const engine::Vector3 size{std::max(std::abs(to.x - from.x), 0.4f), 2, std::max(std::abs(to.z - from.z), 0.4f)};
    return Box(name, center, size);
  }

  engine::NavMeshAgent& Agent(const std::string& name, engine::Vector3 position) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return *object.AddComponent<engine::NavMeshAgent>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }

  // Runs frames until `done` holds (true) or `limit` frames have passed (false); `each` sees every frame.
  bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
    for (int i = 0; i < limit; ++i) {
      world.Frame(FRAME);
      if (each) each();
      if (done()) return true;
    }
    return false;
  }

  static bool Arrived(const engine::NavMeshAgent& agent) {
    return !agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance + 0.05f &&
           agent.Velocity().Length() < 0.05f;
  }

  static float Degrees(engine::Vector3 a, engine::Vector3 b) {
    const float cosine = engine::Vector3::Dot(a.Normalized(), b.Normalized());
    return std::acos(engine::math::Clamp(cosine, -1, 1)) * engine::RAD_TO_DEG;
  }

  static float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace nav_test
