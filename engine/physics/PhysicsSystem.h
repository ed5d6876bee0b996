// PhysicsSystem: the 3D physics of one world, as an engine system. It steps its
// PhysicsWorld once per fixed step (after the components' fixed steps) and then
// tells trigger listeners what began, went on and ended. Physics queries and the
// physics components find it through their world.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class SceneObject;

class PhysicsSystem : public EngineSystem {
 public:
  // Takes in the colliders the world already has; the caller adds it to the world's systems.
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The newest system made for `world`, or nullptr.
  static PhysicsSystem* Of(const World& world);
  // Of the current world.
  static PhysicsSystem* Current();

  void FixedStep(float seconds) override;

  PhysicsWorld& Bodies() { return _bodies; }
  World& GetWorld() const { return *_world; }

  // From the components: something on the object joined or left physics.
  void ObjectChanged(SceneObject& object);
  // The collider is leaving (disabled, deactivated or destroyed): its pairs end now.
  void ColliderLeft(Collider& collider);

 private:
  void Deliver(const std::vector<TriggerEvent>& events, bool checkPairs);

  World* _world;
  PhysicsWorld _bodies;
};

}  // namespace engine
