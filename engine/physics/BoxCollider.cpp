/*
 * Registers a box's centre and size as fields, and hands them out unscaled as a box shape with its
 * trigger flag.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
  c.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center;
  shape.size = size;
  shape.isTrigger = isTrigger;
  return shape;
}

}  // namespace engine
