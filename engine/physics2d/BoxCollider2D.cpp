/*
 * Adds the box's edge lengths to the shape that the base collider fills with the common fields.
 */
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
  c.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

ColliderShape2D BoxCollider2D::Shape() const {
  ColliderShape2D shape = BaseShape(ColliderShape2D::Kind::Box);
  shape.size = size;
  return shape;
}

}  // namespace engine
