// A component that wants to hear of trigger volumes derives from this beside
// engine::Component; the physics system finds it on the objects of both colliders.
#pragma once

namespace engine {

class Collider;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  // `other` is the collider on the other side of the pair. Enter comes once when a
  // pair starts touching, Stay at each later fixed step, Exit once when it ends or
  // either collider leaves physics (disabled or destroyed).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
