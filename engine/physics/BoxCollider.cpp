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

// Only what Shape() sets: the rest of a box's shape is always the default.
bool BoxCollider::StillShaped(const ColliderShape& built) const {
  return built.kind == ColliderShape::Kind::Box && built.center == center && built.size == size &&
         built.isTrigger == isTrigger;
}

}  // namespace engine
