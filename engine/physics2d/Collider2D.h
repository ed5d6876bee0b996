// Collider2D: the shape of a scene object in the 2-D physics world, in the x/y
// plane of its transform. It follows the object's transform; a Rigidbody2D on the
// same object moves it, otherwise it is static (a moved transform is read again).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;

// What a collider asks of the 2-D world, in the object's local units (before scale).
struct ColliderShape2D {
  enum class Kind { Box, Circle, Edge };
  Kind kind = Kind::Box;
  Vector2 offset;
  Vector2 size{1, 1};           // box: full edge lengths
  float radius = 0.5f;          // circle
  std::vector<Vector2> points;  // edge: a line through these, in order
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;
  bool operator==(const ColliderShape2D&) const = default;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;  // reports overlaps and never pushes
  Vector2 offset;          // the shape's centre from the object's origin, local units
  float friction = 0.4f;   // [>= 0]
  float bounciness = 0;    // 0 stops dead, 1 bounces back as fast

  static void Describe(ClassBuilder<Collider2D>& c);

  virtual ColliderShape2D Shape() const = 0;

  // Stable for the collider's life: orders the reports of one step.
  std::uint32_t PhysicsId() const { return _physicsId; }
  Rigidbody2D* AttachedRigidbody() const;  // the enabled one on its object, or nullptr

  void OnEnable() override;
  void OnDisable() override;

 protected:
  ColliderShape2D BaseShape(ColliderShape2D::Kind kind) const;

 private:
  friend class Physics2DWorld;
  std::uint32_t _physicsId = 0;
};

}  // namespace engine
