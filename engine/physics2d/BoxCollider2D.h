// A box, centred on `offset` in the object's local x/y plane.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};  // full edge lengths, before the object's scale

  static void Describe(ClassBuilder<BoxCollider2D>& c);
  ColliderShape2D Shape() const override;
};

}  // namespace engine
