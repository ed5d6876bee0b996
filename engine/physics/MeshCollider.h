// A collider shaped like one of the primitive meshes: "box", "plane", "quad",
// "cylinder", "sphere", "capsule" (unit sizes as PrimitiveMesh.h gives them).
// Static ones collide with its triangles; on a rigid body, or with `convex`, with
// their convex hull.
#pragma once

#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::string mesh = "box";
  bool convex = false;

  static void Describe(ClassBuilder<MeshCollider>& c);
  ColliderShape Shape() const override;
};

}  // namespace engine
