// NavGeometry: the triangles a navigation mesh is baked from, in world space, read
// from the static colliders under NavMeshStatic marks. Each triangle is wound so
// that its face points out of the solid (the side agents can stand on).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class SceneObject;
class Collider;

struct NavGeometry {
  std::vector<float> vertices;      // x, y, z per vertex
  std::vector<int> triangles;       // three vertex indices per triangle
  std::vector<bool> walkable;       // per triangle
  Vector3 boundsMin, boundsMax;

  static NavGeometry Collect(World& world);

  int TriangleCount() const { return static_cast<int>(walkable.size()); }
  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  // The collider's solid shape, placed by its object's transform; false (with a
  // warning) for a shape the mesh cannot take.
  bool AddCollider(const Collider& collider, bool walkableSurface);

 private:
  void AddObject(SceneObject& object, bool walkableSurface);
  void AddPoint(Vector3 point);
};

}  // namespace engine
