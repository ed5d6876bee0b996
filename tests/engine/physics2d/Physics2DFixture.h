// A headless world with 2-D physics, builders for the small scenes the tests use,
// and a listener that writes what it hears into a journal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace physics2d_test {

constexpr double FRAME = 0.02;  // one fixed step a frame

// Writes "trigger enter:Other", "collision stay:Other" ... into its own list and,
// prefixed with its object's name, into a journal shared by the test.
class Journal2D : public engine::Component, public engine::TriggerListener2D, public engine::CollisionListener2D {
 public:
  // Not owned, and it has to outlive the events written to it; while it is null only the own list
  // is filled.
  std::vector<std::string>* journal = nullptr;
  std::vector<std::string> own;
  // Grows in step with the enter entries, so index 0 belongs to the first contact.
  std::vector<engine::Vector2> normals;  // of each collision enter

  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("trigger enter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Note("trigger stay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note("trigger exit", other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    normals.push_back(c.normal);
    Note("collision enter", c.collider);
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Note("collision stay", c.collider); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("collision exit", c.collider); }

  // Compares whole entries, such as "trigger enter:Ball"; part of a name does not match.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(own.begin(), own.end(), entry)); }

 private:
  // A ball entering Zone adds "trigger enter:Ball" to the zone's own list and "Zone trigger
  // enter:Ball" to the shared journal, so the journal also shows the order between listeners.
  void Note(const char* what, engine::Collider2D& other) {
    own.push_back(std::string(what) + ":" + other.Name());
    if (journal) journal->push_back(Name() + " " + own.back());
  }
};

class Physics2DFixture : public ::testing::Test {
 protected:
  // Declared before the system, which is built from it and, as members go in reverse order, is
  // destroyed first.
  engine::World world;
  engine::Physics2DSystem physics{world};

  Physics2DFixture() { world.AddSystem(&physics); }

  // Gives the object a collider but no rigid body, so it stays scenery until Body is called on it.
  engine::SceneObject& Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                           bool trigger = false) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  engine::SceneObject& Ball(const std::string& name, engine::Vector2 position, float radius) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    object.AddComponent<engine::CircleCollider2D>()->radius = radius;
    return object;
  }

  // The type is set after the component was added, so the system has to pick up the field as it
  // stands at the next step.
  engine::Rigidbody2D& Body(engine::SceneObject& object,
                            engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    auto* body = object.AddComponent<engine::Rigidbody2D>();
    body->bodyType = type;
    return *body;
  }

  // Drops the depth, which the 2-D tests check only where it matters.
  static engine::Vector2 Position(const engine::SceneObject& object) {
    const engine::Vector3 p = object.GetTransform().Position();
    return {p.x, p.y};
  }

  // Each frame is exactly one fixed step, so counts translate directly into time: 50 frames are
  // one second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
};

}  // namespace physics2d_test
