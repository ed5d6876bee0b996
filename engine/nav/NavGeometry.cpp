#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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

// The primitive a shape is made of, how it is stretched and turned in the object's
// space, and whether it is closed.
struct ShapeMesh {
  const PrimitiveMesh* mesh = nullptr;
  Vector3 scale = Vector3::One();
  int axis = 1;  // where the primitive's y axis goes (capsules)
  std::optional<NavGeometry::Solid::Kind> solid;
};

ShapeMesh MeshOf(const ColliderShape& shape) {
  using Kind = NavGeometry::Solid::Kind;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return {PrimitiveMesh::Find("box"), shape.size, 1, Kind::Box};
    case ColliderShape::Kind::Sphere:
      return {PrimitiveMesh::Find("sphere"), Vector3::One() * (2 * shape.radius), 1, Kind::Sphere};
    case ColliderShape::Kind::Capsule: {
      // A cylinder as long as the capsule: close enough for what agents walk round.
      const float halfLength = std::max(shape.height, 2 * shape.radius) / 2;
      return {PrimitiveMesh::Find("cylinder"),
              {2 * shape.radius, halfLength, 2 * shape.radius},
              shape.direction,
              Kind::Cylinder};
    }
    case ColliderShape::Kind::Mesh: {
      ShapeMesh part{PrimitiveMesh::Find(shape.mesh), Vector3::One(), 1, std::nullopt};
      if (shape.mesh == "box") part.solid = Kind::Box;
      if (shape.mesh == "sphere") part.solid = Kind::Sphere;
      if (shape.mesh == "cylinder") part.solid = Kind::Cylinder;
      return part;
    }
  }
  return {};
}

// Turns the primitive's y axis onto x or z; a rotation, so the winding holds.
Vector3 OntoAxis(Vector3 p, int axis) {
  if (axis == 0) return {p.y, -p.x, p.z};
  if (axis == 2) return {p.x, -p.z, p.y};
  return p;
}

// The primitives are not all wound alike; Recast takes a face as pointing where
// (b - a) x (c - a) points, so a closed one's faces are turned outwards here.
bool FacesInwards(const PrimitiveMesh& mesh, int a, int b, int c) {
  const Vector3 pa = mesh.vertices[static_cast<std::size_t>(a)];
  const Vector3 pb = mesh.vertices[static_cast<std::size_t>(b)];
  const Vector3 pc = mesh.vertices[static_cast<std::size_t>(c)];
  return Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), pa + pb + pc) < 0;
}

// The solid whose unit shape `place` puts into the world; nothing when it is flat.
std::optional<NavGeometry::Solid> SolidOf(NavGeometry::Solid::Kind kind, const std::function<Vector3(Vector3)>& place,
                                          Vector3 low, Vector3 high) {
  NavGeometry::Solid solid;
  solid.kind = kind;
  solid.origin = place(Vector3::Zero());
  const Vector3 a = place(Vector3::Right()) - solid.origin;
  const Vector3 b = place(Vector3::Up()) - solid.origin;
  const Vector3 c = place(Vector3::Forward()) - solid.origin;
  const float det = Vector3::Dot(a, Vector3::Cross(b, c));
  if (std::abs(det) < 1e-9f) return std::nullopt;
  solid.toUnit[0] = Vector3::Cross(b, c) / det;
  solid.toUnit[1] = Vector3::Cross(c, a) / det;
  solid.toUnit[2] = Vector3::Cross(a, b) / det;
  solid.boundsMin = low;
  solid.boundsMax = high;
  return solid;
}

bool Baked(const Collider& collider) {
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
    if (Baked(*collider)) AddCollider(*collider, walkableSurface);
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
  const auto place = [&](Vector3 p) {
    return transform.TransformPoint(shape.center + OntoAxis(Vector3::Scale(p, part.scale), part.axis));
  };
  const Vector3 lossy = transform.LossyScale();
  // A mirrored placement turns every face inside out; the winding turns back with it.
  const bool mirrored = lossy.x * lossy.y * lossy.z * part.scale.x * part.scale.y * part.scale.z < 0;
  const int first = VertexCount();
  Vector3 low = place(part.mesh->vertices.front());
  Vector3 high = low;
  for (const Vector3& point : part.mesh->vertices) {
    const Vector3 placed = place(point);
    low = {std::min(low.x, placed.x), std::min(low.y, placed.y), std::min(low.z, placed.z)};
    high = {std::max(high.x, placed.x), std::max(high.y, placed.y), std::max(high.z, placed.z)};
    AddPoint(placed);
  }
  const std::vector<int>& indices = part.mesh->indices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (!part.solid) {
      // An open sheet (a plane, a quad) is ground from either side.
      AddTriangle(first + a, first + b, first + c, walkableSurface);
      AddTriangle(first + a, first + c, first + b, walkableSurface);
      continue;
    }
    const bool flip = FacesInwards(*part.mesh, a, b, c) != mirrored;
    AddTriangle(first + a, first + (flip ? c : b), first + (flip ? b : c), walkableSurface);
  }
  if (part.solid)
    if (std::optional<Solid> solid = SolidOf(*part.solid, place, low, high)) solids.push_back(*solid);
  return true;
}

void NavGeometry::AddTriangle(int a, int b, int c, bool walkableSurface) {
  triangles.insert(triangles.end(), {a, b, c});
  walkable.push_back(walkableSurface);
}

bool NavGeometry::Solid::Contains(Vector3 point) const {
  const Vector3 offset = point - origin;
  const Vector3 unit{Vector3::Dot(toUnit[0], offset), Vector3::Dot(toUnit[1], offset), Vector3::Dot(toUnit[2], offset)};
  switch (kind) {
    case Kind::Box:
      return std::abs(unit.x) < 0.5f && std::abs(unit.y) < 0.5f && std::abs(unit.z) < 0.5f;
    case Kind::Sphere:
      return unit.SquaredLength() < 0.25f;
    case Kind::Cylinder:
      return std::abs(unit.y) < 1 && unit.x * unit.x + unit.z * unit.z < 0.25f;
  }
  return false;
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
