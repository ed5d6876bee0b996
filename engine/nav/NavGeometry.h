// NavGeometry: what a navigation mesh is baked from, in world space, read from the
// static colliders under NavMeshStatic marks: their surfaces as triangles, each
// wound so that its face points out of the solid (the side agents stand on), and
// the insides of closed shapes, which no agent may stand in.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class SceneObject;
class Collider;

struct NavGeometry {
  // A closed shape's inside. Recast reads surfaces only, so the floor under a box
  // tall enough to stand in would otherwise be ground.
  struct Solid {
    enum class Kind { Box, Sphere, Cylinder };  // unit sizes: edge 1; radius 0.5; radius 0.5, 2 long
    Kind kind = Kind::Box;
    Vector3 origin;
    Vector3 toUnit[3];  // rows of the map from world space (less origin) to the unit shape's
    Vector3 boundsMin, boundsMax;
    bool Contains(Vector3 point) const;
  };

  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<bool> walkable;   // per triangle
  std::vector<Solid> solids;
  Vector3 boundsMin, boundsMax;

  static NavGeometry Collect(World& world);

  int TriangleCount() const { return static_cast<int>(walkable.size()); }
  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  // The collider's shape, placed by its object's transform; false (with a warning)
  // for a shape the mesh cannot take.
  bool AddCollider(const Collider& collider, bool walkableSurface);

 private:
  void AddObject(SceneObject& object, bool walkableSurface);
  void AddPoint(Vector3 point);
  void AddTriangle(int a, int b, int c, bool walkableSurface);
};

}  // namespace engine
