// Physics2DWorld: the Box2D world behind the 2-D physics components. It keeps one
// Box2D body per object with enabled 2-D colliders or a rigid body (one fixture per
// collider, an edge one per segment), reads moved transforms before each step (only
// when the scene says something moved), writes back the bodies Box2D moved, and finds
// which trigger pairs overlap and which solid pairs touch. Box2D stays in the .cpp;
// its bodies and fixtures map back to components by slot index, never by pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class World;

struct Contact2DEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  bool trigger = false;  // a trigger pair, or two solids touching
  Ref<Collider2D> a;     // the pair in collider order
  Ref<Collider2D> b;
  Vector2 point;   // solids: where they touch (zero on exit)
  Vector2 normal;  // solids: unit, from a towards b (zero on exit)
};

class Physics2DWorld {
 public:
  // Holds the bodies of `scene`'s objects.
  explicit Physics2DWorld(const World& scene);
  ~Physics2DWorld();
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  // Builds the object's body again from its enabled colliders and rigid body (none
  // left, or the object is being destroyed: it leaves the world).
  void RefreshObject(SceneObject& object);
  // The collider has left physics: its pairs end; returns their exits.
  std::vector<Contact2DEvent> ReleasePairs(const Collider2D& collider);
  bool HasPair(const Collider2D& a, const Collider2D& b, bool trigger) const;
  // Drops a pair without an exit (its enter was never told).
  void ForgetPair(const Collider2D& a, const Collider2D& b, bool trigger);
  // Counts pairs ended outside a step: a reader that saw the same count knows the pairs it has stand.
  std::uint64_t PairsEnded() const;

  // Rereads every field and moved transform, steps once by `seconds`, writes bodies
  // back and returns this step's reports: those of objects being destroyed first,
  // then triggers, then solids, each in pair order.
  std::vector<Contact2DEvent> Step(float seconds);

  bool IsSleeping(const Rigidbody2D& body) const;
  void WakeUp(const Rigidbody2D& body);

  Vector2 Gravity() const;  // units per second squared; (0, -9.81) at first
  void SetGravity(Vector2 gravity);
  int BodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
