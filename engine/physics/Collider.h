// Collider: the shape of a scene object in the physics world. It takes its layer
// from its object and follows the object's transform; a Rigidbody on the same
// object moves it, otherwise it is static (a moved transform is read again).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// What a collider asks of the physics world, in the object's local space (before scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 size = Vector3::One();  // box: full edge lengths
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule: end to end, caps included
  int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
  std::string mesh;               // mesh: a primitive name
  bool convex = false;            // mesh: a convex hull instead of triangles
  bool isTrigger = false;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;  // reports overlaps and never pushes

  static void Describe(ClassBuilder<Collider>& c);

  virtual ColliderShape Shape() const = 0;
  // Whether Shape() would still give `built`, a shape this collider gave before: the sync
  // asks it of every collider before each step, so a class may answer without building one.
  virtual bool StillShaped(const ColliderShape& built) const { return Shape() == built; }

  // Stable for the collider's life: orders equal-distance hits and trigger reports.
  std::uint32_t PhysicsId() const { return _physicsId; }
  Rigidbody* AttachedRigidbody() const;  // the enabled one on its object, or nullptr

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::uint32_t _physicsId = 0;
};

}  // namespace engine
