// Triangle lists of the primitive shapes that mesh colliders name, in the sizes
// the primitive models are made in: "box" a unit cube, "plane" 10 x 10 in x-z,
// "quad" 1 x 1 in x-y, "cylinder" and "sphere" of radius 0.5 (the cylinder 2 high).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PrimitiveMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle

  // nullptr for an unknown name.
  static const PrimitiveMesh* Find(std::string_view name);
};

}  // namespace engine
