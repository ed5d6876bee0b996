// A box collider, centred on `center` in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();  // full edge lengths, before the object's scale

  static void Describe(ClassBuilder<BoxCollider>& c);
  ColliderShape Shape() const override;
  bool StillShaped(const ColliderShape& built) const override;
};

}  // namespace engine
