// Rigidbody: makes the solid colliders of its object one moving body. The body
// writes its pose back to the transform after each physics step; a kinematic one
// follows the transform (or MovePosition) instead and pushes what it meets.
#pragma once

#include <cstdint>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Freeze flags; world axes.
enum RigidbodyConstraints : std::uint32_t {
  FREEZE_NONE = 0,
  FREEZE_POSITION_X = 1 << 1,
  FREEZE_POSITION_Y = 1 << 2,
  FREEZE_POSITION_Z = 1 << 3,
  FREEZE_ROTATION_X = 1 << 4,
  FREEZE_ROTATION_Y = 1 << 5,
  FREEZE_ROTATION_Z = 1 << 6,
  FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
  FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
  FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

enum class ForceMode {
  Force,           // newtons, spread over one fixed step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, ignoring mass
};

class Rigidbody : public Component {
 public:
  // The fields are read again before each physics step, so game code may set them
  // directly; velocity and angularVelocity also hold the body's motion after each step.
  float mass = 1;            // kg [> 0]
  bool isKinematic = false;  // moved by its transform, not by forces
  bool useGravity = true;
  float drag = 0;                           // linear drag per second [>= 0]; 1 loses about 63% of the speed in a second
  float angularDrag = 0.05f;                // [>= 0]
  std::uint32_t constraints = FREEZE_NONE;  // RigidbodyConstraints
  Vector3 velocity;                         // m/s
  Vector3 angularVelocity;                  // radians per second, world axes

  static void Describe(ClassBuilder<Rigidbody>& c);

  // Kinematic bodies ignore forces; the change reaches the body at the next step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // AddForce(impulse, Impulse), for bindings and scripts: newton-seconds at once.
  void AddImpulse(Vector3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  // Kinematic bodies: move there during the next physics step, pushing what is in the way.
  // Dynamic ones are placed there at that step.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool _hasTargetPosition = false;
  bool _hasTargetRotation = false;
  Vector3 _targetPosition;
  Quaternion _targetRotation;
};

}  // namespace engine
