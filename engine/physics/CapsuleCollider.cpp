/*
 * Lists the capsule's fields for the class registry and copies them, unscaled, into the
 * ColliderShape from which the physics world builds.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  c.Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  // A direction of 3 or -1 becomes 1, so MakeShape gets 0, 1 or 2.
  shape.direction = direction >= 0 && direction <= 2 ? direction : 1;
  shape.isTrigger = isTrigger;
  return shape;
}

}  // namespace engine
