/*
 * Turns what game code asks of a 2-D body into stored state or calls on its world's physics
 * system. Forces go straight into the velocity field, while move targets are kept beside a flag.
 * Sleep queries and wake-ups go to the system's bodies, and enabling or disabling reports the
 * object as changed. In a world without a physics system those calls do nothing, and the body
 * counts as awake.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2DSystem.h"

namespace engine {

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
  c.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity)
      .State("isSleeping", &Rigidbody2D::IsSleeping)
      .Method("AddForce", &Rigidbody2D::AddForce)
      .Method("AddImpulse", &Rigidbody2D::AddImpulse)
      .Method("MovePosition", &Rigidbody2D::MovePosition)
      .Method("MoveRotation", &Rigidbody2D::MoveRotation)
      .Method("SetBodyType", &Rigidbody2D::SetBodyType)
      .Method("WakeUp", &Rigidbody2D::WakeUp);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  // A mass of zero or less counts as 1, so the division can neither give infinity nor turn the
  // force round.
  const float inverseMass = mass > 0 ? 1.0f / mass : 1.0f;
  // Taken up by the body at the next step, like any change to the velocity field.
  switch (mode) {
    case ForceMode2D::Force:
      // With mass 2 and a fixed step of 0.02 s, a force of 10 adds 10 * 0.5 * 0.02 = 0.1; as an
      // impulse, 10 adds 5.
      velocity += force * (inverseMass * static_cast<float>(GetWorld().GetTime().fixedDeltaTime));
      break;
    case ForceMode2D::Impulse:
      velocity += force * inverseMass;
      break;
  }
}

void Rigidbody2D::MovePosition(Vector2 position) {
  _targetPosition = position;
  // The flag is needed because every position, the origin included, is a valid target. A later
  // call overwrites the earlier target.
  _hasTargetPosition = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  _targetRotation = degrees;
  _hasTargetRotation = true;
}

bool Rigidbody2D::IsSleeping() const {
  const Physics2DSystem* system = Physics2DSystem::Of(GetWorld());
  return system && system->Bodies().IsSleeping(*this);
}

void Rigidbody2D::WakeUp() {
  if (Physics2DSystem* system = Physics2DSystem::Of(GetWorld())) system->Bodies().WakeUp(*this);
}

void Rigidbody2D::OnEnable() {
  if (Physics2DSystem* system = Physics2DSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

void Rigidbody2D::OnDisable() {
  if (Physics2DSystem* system = Physics2DSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

}  // namespace engine
