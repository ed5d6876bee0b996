// A sphere collider; the largest axis of the object's scale scales its radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;  // [>= 0] before the object's scale

  static void Describe(ClassBuilder<SphereCollider>& c);
  ColliderShape Shape() const override;
};

}  // namespace engine
