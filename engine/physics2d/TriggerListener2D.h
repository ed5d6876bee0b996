// A component that wants to hear of 2-D triggers derives from this beside
// engine::Component; the 2-D physics system finds it on the objects of both colliders.
#pragma once

namespace engine {

class Collider2D;

class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  // `other` is the collider on the other side of the pair. Enter comes once when a
  // pair starts overlapping, Stay at each later fixed step, Exit once when it ends or
  // either collider leaves physics (disabled or destroyed). A pair needs a Rigidbody2D
  // (of any type) on at least one side's object or an ancestor of it. Listeners on an
  // object being destroyed hear nothing.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
