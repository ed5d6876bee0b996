/*
 * Adds the line's points, in their order, to the shape that the base collider fills with the
 * common fields.
 */
#include "engine/physics2d/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::Describe(ClassBuilder<EdgeCollider2D>& c) {
  c.Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

ColliderShape2D EdgeCollider2D::Shape() const {
  ColliderShape2D shape = BaseShape(ColliderShape2D::Kind::Edge);
  shape.points = points;
  return shape;
}

}  // namespace engine
