/*
 * Turns game calls on a rigid body into field changes or requests to the physics system of its
 * world. Forces only alter the velocity field and move targets are only stored, so neither touches
 * the simulation at once. Sleep queries, waking and enabling go straight to the system, and do
 * nothing when the world has none.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  c.Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("constraints", &Rigidbody::constraints)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Method("WakeUp", &Rigidbody::WakeUp)
      .Method("AddImpulse", &Rigidbody::AddImpulse);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  const float step = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
  // A mass of zero or less counts as 1 kg here, which avoids a division by zero.
  const float inverseMass = mass > 0 ? 1.0f / mass : 1.0f;
  // Taken up by the body at the next step, like any change to the velocity field.
  switch (mode) {
    case ForceMode::Force:
      // 10 N on 2 kg with a 0.02 s step adds 0.1 m/s. Several calls before a step add up.
      velocity += force * (inverseMass * step);
      break;
    case ForceMode::Acceleration:
      velocity += force * step;
      break;
    case ForceMode::Impulse:
      velocity += force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  // The flag marks a target as set, because any position, the origin included, is a valid one. A
  // later call replaces the earlier target.
  _targetPosition = position;
  _hasTargetPosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  _targetRotation = rotation;
  _hasTargetRotation = true;
}

bool Rigidbody::IsSleeping() const {
  PhysicsSystem* system = PhysicsSystem::Of(GetWorld());
  return system && system->Bodies().IsSleeping(*this);
}

void Rigidbody::WakeUp() {
  if (PhysicsSystem* system = PhysicsSystem::Of(GetWorld())) system->Bodies().WakeUp(*this);
}

// Enabling and disabling report the same change, as the body's presence decides how the object's
// colliders are simulated.
void Rigidbody::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* system = PhysicsSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

}  // namespace engine
