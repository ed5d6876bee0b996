/*
 * Describes a sphere to the physics code by copying its fields, unscaled, into a fresh shape value
 * on each call.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
  c.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  shape.isTrigger = isTrigger;
  return shape;
}

}  // namespace engine
