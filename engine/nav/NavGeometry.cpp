#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveMesh.h"

namespace engine {
namespace {

// The primitive a shape is made of, and where a point of it lies in the object's space.
struct ShapeMesh {
  const PrimitiveMesh* mesh = nullptr;
  Vector3 scale = Vector3::One();
  int axis = 1;  // where the primitive's y axis goes (capsules)
};

ShapeMesh MeshOf(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return {PrimitiveMesh::Find("box"), shape.size};
    case ColliderShape::Kind::Sphere:
      return {PrimitiveMesh::Find("sphere"), Vector3::One() * (2 * shape.radius)};
    case ColliderShape::Kind::Capsule: {
      // A cylinder as long as the capsule: close enough for what agents walk around.
      const float halfLength = std::max(shape.height, 2 * shape.radius) / 2;
      return {PrimitiveMesh::Find("cylinder"), {2 * shape.radius, halfLength, 2 * shape.radius}, shape.direction};
    }
    case ColliderShape::Kind::Mesh:
      return {PrimitiveMesh::Find(shape.mesh)};
  }
  return {};
}

// Turns the primitive's y axis onto x or z; a rotation, so the winding holds.
Vector3 OntoAxis(Vector3 p, int axis) {
  if (axis == 0) return {p.y, -p.x, p.z};
  if (axis == 2) return {p.x, -p.z, p.y};
  return p;
}

bool Solid(const Collider& collider) {
  return collider.IsActiveAndEnabled() && !collider.isTrigger && !collider.AttachedRigidbody() &&
         !dynamic_cast<const CharacterController*>(&collider);
}

}  // namespace

NavGeometry NavGeometry::Collect(World& world) {
  NavGeometry geometry;
  world.ForEachLive<NavMeshStatic>([&](NavMeshStatic& mark) {
    if (!mark.ignoreFromBuild) geometry.AddObject(mark.Object(), mark.walkable);
  });
  return geometry;
}

void NavGeometry::AddObject(SceneObject& object, bool walkableSurface) {
  // Agents move; their own colliders are no ground.
  if (object.GetComponent<NavMeshAgent>()) return;
  for (const Collider* collider : object.GetComponents<Collider>())
    if (Solid(*collider)) AddCollider(*collider, walkableSurface);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& childObject = child->Object();
    if (!childObject.ActiveInHierarchy() || childObject.IsDestroying()) continue;
    const NavMeshStatic* own = childObject.GetComponent<NavMeshStatic>();
    if (own && own->IsActiveAndEnabled()) continue;  // baked under its own mark
    AddObject(childObject, walkableSurface);
  }
}

bool NavGeometry::AddCollider(const Collider& collider, bool walkableSurface) {
  const ColliderShape shape = collider.Shape();
  const ShapeMesh part = MeshOf(shape);
  if (!part.mesh) {
    Log::Warning("The navigation mesh leaves out '", collider.Name(), "': no shape named '", shape.mesh, "'");
    return false;
  }
  const Transform& transform = collider.GetTransform();
  const Vector3 lossy = transform.LossyScale();
  // A mirrored placement turns every face inside out; the winding turns back with it.
  const bool mirrored = lossy.x * lossy.y * lossy.z * part.scale.x * part.scale.y * part.scale.z < 0;
  const int first = VertexCount();
  for (const Vector3& point : part.mesh->vertices)
    AddPoint(transform.TransformPoint(shape.center + OntoAxis(Vector3::Scale(point, part.scale), part.axis)));
  const std::vector<int>& indices = part.mesh->indices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles.push_back(first + indices[i]);
    triangles.push_back(first + indices[mirrored ? i + 2 : i + 1]);
    triangles.push_back(first + indices[mirrored ? i + 1 : i + 2]);
    walkable.push_back(walkableSurface);
  }
  return true;
}

void NavGeometry::AddPoint(Vector3 point) {
  if (vertices.empty()) {
    boundsMin = boundsMax = point;
  } else {
    boundsMin = {std::min(boundsMin.x, point.x), std::min(boundsMin.y, point.y), std::min(boundsMin.z, point.z)};
    boundsMax = {std::max(boundsMax.x, point.x), std::max(boundsMax.y, point.y), std::max(boundsMax.z, point.z)};
  }
  vertices.insert(vertices.end(), {point.x, point.y, point.z});
}

}  // namespace engine
