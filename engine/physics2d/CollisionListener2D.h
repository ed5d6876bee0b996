// A component that wants to hear of solid 2-D contacts derives from this beside
// engine::Component; the 2-D physics system finds it on the objects of both colliders.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// One side's view of a touching pair.
struct Collision2D {
  Collider2D& collider;  // the other one
  Vector2 point;         // where they touch, world units
  Vector2 normal;        // unit, from the other collider towards this one
};

class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;
  // Enter comes once when two solid colliders start touching, Stay at each later
  // fixed step, Exit once when they part or either leaves physics (point and normal
  // are then zero). Box2D makes contacts only where a dynamic body takes part.
  // Listeners on an object being destroyed hear nothing.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
