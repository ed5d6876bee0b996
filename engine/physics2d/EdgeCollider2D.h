// A line through `points` (at least two), moved by `offset`; it collides on both sides.
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};  // local units, before the object's scale

  static void Describe(ClassBuilder<EdgeCollider2D>& c);
  ColliderShape2D Shape() const override;
};

}  // namespace engine
