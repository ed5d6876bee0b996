// Physics2DSystem: the 2-D physics of one world, as an engine system. It steps its
// Physics2DWorld once per fixed step (after the components' fixed steps, beside the
// 3D physics) and then tells trigger and collision listeners what began, went on
// and ended. The 2-D components find it through their world.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

class Collider2D;
class SceneObject;

class Physics2DSystem : public EngineSystem {
 public:
  // Takes in the 2-D components the world already has; the caller adds it to the world's systems.
  explicit Physics2DSystem(World& world);
  ~Physics2DSystem() override;
  Physics2DSystem(const Physics2DSystem&) = delete;
  Physics2DSystem& operator=(const Physics2DSystem&) = delete;

  // The newest system made for `world`, or nullptr.
  static Physics2DSystem* Of(const World& world);
  static Physics2DSystem* Current();

  void FixedStep(float seconds) override;

  Physics2DWorld& Bodies() { return _bodies; }
  const Physics2DWorld& Bodies() const { return _bodies; }
  World& GetWorld() const { return *_world; }

  // From the components: something on the object joined or left 2-D physics.
  void ObjectChanged(SceneObject& object);
  // The collider is leaving (disabled, deactivated or destroyed): its pairs end now.
  void ColliderLeft(Collider2D& collider);

 private:
  void Deliver(const std::vector<Contact2DEvent>& events, bool checkPairs);

  World* _world;
  Physics2DWorld _bodies;
};

}  // namespace engine
