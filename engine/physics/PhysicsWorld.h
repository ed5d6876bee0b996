// PhysicsWorld: the Bullet dynamics world behind the physics components. It keeps
// one Bullet object per static collider, per rigid body and per character
// controller, reads moved transforms before each query and step (only when the
// world says something moved), writes back the rigid bodies Bullet moved after a
// step, and finds which trigger pairs touch. Bullet stays in
// the .cpp; its objects map back to colliders by slot index, never by pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class CharacterController;
class Rigidbody;
class SceneObject;
class World;

struct TriggerEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  Ref<Collider> a;  // the pair in collider order
  Ref<Collider> b;
};

class PhysicsWorld {
 public:
  // Holds the bodies of `scene`'s objects.
  explicit PhysicsWorld(const World& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Builds the object's Bullet side again from its enabled colliders, rigid body
  // and controller (none left: it leaves the world).
  void RefreshObject(SceneObject& object);
  // The collider has left physics: its pairs end; returns their exits.
  std::vector<TriggerEvent> ReleasePairs(const Collider& collider);
  bool HasPair(const Collider& a, const Collider& b) const;

  // Reads moved transforms into Bullet (queries do it themselves).
  void SyncTransforms();
  // Rereads every field, steps once by `seconds`, writes bodies back, and returns
  // the trigger reports of this step in pair order.
  std::vector<TriggerEvent> Step(float seconds);

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
               RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                     QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                       bool firstOnly = false);

  // The controller's move; returns its CollisionFlags.
  std::uint8_t MoveCharacter(CharacterController& controller, Vector3 motion);

  bool IsSleeping(const Rigidbody& body) const;
  void WakeUp(const Rigidbody& body);

  // On by default; off, resting bodies are simulated like moving ones.
  void SetSleepingEnabled(bool enabled);

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);
  int BulletObjectCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
