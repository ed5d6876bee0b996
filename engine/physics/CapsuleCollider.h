// A capsule collider along one local axis of its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;  // [>= 0] before the object's scale
  float height = 2.0f;  // end to end, caps included; below 2 x radius it is a sphere
  int direction = 1;    // the axis: 0 x, 1 y, 2 z; other values count as y

  static void Describe(ClassBuilder<CapsuleCollider>& c);
  ColliderShape Shape() const override;
};

}  // namespace engine
