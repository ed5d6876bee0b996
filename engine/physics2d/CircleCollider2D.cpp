/*
 * Adds the radius, still unscaled, to the shape that the base collider fills with the common
 * fields.
 */
#include "engine/physics2d/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
  c.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

ColliderShape2D CircleCollider2D::Shape() const {
  ColliderShape2D shape = BaseShape(ColliderShape2D::Kind::Circle);
  shape.radius = radius;
  return shape;
}

}  // namespace engine
