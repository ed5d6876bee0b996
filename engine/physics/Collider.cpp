/*
 * Keeps the physics world in step with a collider: enabling it rebuilds its object's bodies, and
 * disabling it does the same and also ends its trigger pairs.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::Describe(ClassBuilder<Collider>& c) { c.Field("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::AttachedRigidbody() const {
  for (Rigidbody* body : Object().GetComponents<Rigidbody>())
    if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() {
  // In a world with no PhysicsSystem this does nothing.
  if (PhysicsSystem* system = PhysicsSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

void Collider::OnDisable() {
  if (PhysicsSystem* system = PhysicsSystem::Of(GetWorld())) system->ColliderLeft(*this);
}

}  // namespace engine
