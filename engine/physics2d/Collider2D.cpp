/*
 * Holds what the 2-D colliders share: their common fields, the search for a body on the same
 * object, and the reports to the physics system when they are enabled or disabled. Without a
 * system for the world, those reports are dropped.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void Collider2D::Describe(ClassBuilder<Collider2D>& c) {
  c.Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (Rigidbody2D* body : Object().GetComponents<Rigidbody2D>())
    if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (Physics2DSystem* system = Physics2DSystem::Of(GetWorld())) system->ObjectChanged(Object());
}

void Collider2D::OnDisable() {
  // Unlike enabling, this must also end the collider's pairs, so it takes a call of its own.
  if (Physics2DSystem* system = Physics2DSystem::Of(GetWorld())) system->ColliderLeft(*this);
}

ColliderShape2D Collider2D::BaseShape(ColliderShape2D::Kind kind) const {
  ColliderShape2D shape;
  shape.kind = kind;
  shape.offset = offset;
  shape.isTrigger = isTrigger;
  shape.friction = friction;
  shape.bounciness = bounciness;
  return shape;
}

}  // namespace engine
