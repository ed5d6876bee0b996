// A half-line from an origin along a direction: what cameras cast through
// screen points and what picking and physics queries take.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();  // unit length

  Ray() = default;
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  // "Origin: (0.00, 1.00, 0.00), Dir: (0.00, 0.00, 1.00)", for logs.
  std::string ToString() const;
};

}  // namespace engine
