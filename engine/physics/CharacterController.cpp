/*
 * Moves an upright capsule and remembers what the move did: its collision flags, velocity and fall
 * speed. Move hands the motion to the PhysicsWorld and then measures how far the transform really
 * went. SimpleMove makes a motion out of speed and gravity and sends it through Move, whose flags
 * tell it whether to go on falling.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void CharacterController::Describe(ClassBuilder<CharacterController>& c) {
  c.Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  shape.direction = 1;
  return shape;
}

std::uint8_t CharacterController::Move(Vector3 motion) {
  // At the default of 0 this test is off and even a tiny motion is carried out.
  if (minMoveDistance > 0 && motion.Length() < minMoveDistance) return _flags = COLLIDED_NONE;
  Transform& transform = GetTransform();
  const Vector3 before = transform.Position();
  PhysicsSystem* system = IsActiveAndEnabled() ? PhysicsSystem::Of(GetWorld()) : nullptr;
  if (system) {
    _flags = system->Bodies().MoveCharacter(*this, motion);
  } else {
    transform.Translate(motion);  // nothing to collide with
    _flags = COLLIDED_NONE;
  }
  const double seconds =
      GetWorld().GetTime().inFixedStep ? GetWorld().GetTime().fixedDeltaTime : GetWorld().GetTime().deltaTime;
  // Measured from the distance covered: 0.1 m in a 0.02 s step gives 5 m/s, even if the motion
  // asked for 1 m.
  _velocity = seconds > 0 ? (transform.Position() - before) / static_cast<float>(seconds) : Vector3{};
  return _flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  const float seconds = Time::DeltaTime();
  _fallSpeed = IsGrounded() ? 0.0f : _fallSpeed + Physics::Gravity().y * seconds;
  // speed.y is dropped; the vertical part comes from the fall speed.
  Move(Vector3{speed.x, 0, speed.z} * seconds + Vector3{0, _fallSpeed * seconds, 0});
  return IsGrounded();
}

}  // namespace engine
