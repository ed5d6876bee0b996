// CharacterController: an upright capsule that game code moves with Move(); it
// stops at walls and slides along them, climbs steps up to stepOffset and slopes
// up to slopeLimit, and is grounded while its last move touched ground below.
// Rigid bodies bump into it, rays hit it and it enters trigger volumes.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : std::uint8_t {
  COLLIDED_NONE = 0,
  COLLIDED_SIDES = 1,
  COLLIDED_ABOVE = 2,
  COLLIDED_BELOW = 4,
};

class CharacterController : public Collider {
 public:
  Vector3 center = {0, 1, 0};  // the capsule's centre from the object's position (not rotated or scaled)
  float radius = 0.5f;         // [> 0]
  float height = 2.0f;         // end to end [>= 2 x radius]
  float slopeLimit = 45.0f;    // degrees [0, 90]: steeper ground is a wall
  float stepOffset = 0.3f;     // metres [>= 0]: higher ledges are walls
  float skinWidth = 0.08f;     // metres [> 0]: the gap kept to what it touches
  float minMoveDistance = 0;   // metres: shorter moves are skipped

  static void Describe(ClassBuilder<CharacterController>& c);
  ColliderShape Shape() const override;

  // Moves by `motion` (world metres) with collision; returns CollisionFlags of this move.
  std::uint8_t Move(Vector3 motion);
  // Moves at `speed` (m/s, horizontal) for one frame, with gravity; true when grounded.
  bool SimpleMove(Vector3 speed);

  bool IsGrounded() const { return (_flags & COLLIDED_BELOW) != 0; }
  std::uint8_t Flags() const { return _flags; }
  // World velocity of the last move.
  Vector3 Velocity() const { return _velocity; }

 private:
  std::uint8_t _flags = COLLIDED_NONE;
  Vector3 _velocity;
  float _fallSpeed = 0;  // SimpleMove's gravity
};

}  // namespace engine
