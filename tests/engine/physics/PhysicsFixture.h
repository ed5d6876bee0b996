// A headless world with physics, and builders for the small scenes the physics tests use.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr double FRAME = 1.0 / 60.0;

class PhysicsFixture : public ::testing::Test {
 protected:
  engine::World world;
  // Built from the world, so it must stay declared after it.
  engine::PhysicsSystem physics{world};

  PhysicsFixture() { world.AddSystem(&physics); }

  // Sizes are full extents around the position: the floor's centre at -0.5 and height of 1 put its
  // top at 0. Without a Rigidbody the box stays static. Creation order matters to tests that
  // compare equal distances.
  engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size, int layer = 0,
                           bool trigger = false) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  // A 20 x 20 floor whose top is at y = 0.
  engine::SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

  // Gives the object a body with default settings; callers that want it weightless or kinematic
  // change the returned body before the next frame.
  engine::Rigidbody& Falling(engine::SceneObject& object) { return *object.AddComponent<engine::Rigidbody>(); }

  // Each frame advances the world by a sixtieth of a second, so 60 make one second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
};

}  // namespace physics_test
