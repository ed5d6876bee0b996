/*
 * Lists the mesh collider's fields and copies them into a ColliderShape; an unknown mesh name
 * passes through and is caught in MakeShape.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
  c.Base<Collider>().Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = mesh;
  shape.convex = convex;
  shape.isTrigger = isTrigger;
  return shape;
}

}  // namespace engine
