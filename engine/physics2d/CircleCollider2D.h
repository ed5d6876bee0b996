// A circle, centred on `offset`; a scaled object scales it by its larger x/y scale.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // before the object's scale

  static void Describe(ClassBuilder<CircleCollider2D>& c);
  ColliderShape2D Shape() const override;
};

}  // namespace engine
