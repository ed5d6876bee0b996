// The item inside a drawer or cabinet: out of reach (its collider off) until
// the container has opened far enough to take it.
#pragma once

#include "engine/core/SceneObject.h"

class RevealedItem {
 public:
  static void SetReachable(engine::SceneObject* item, bool reachable);
  // Starts a routine on `owner` that makes the item reachable after `seconds`.
  static void RevealLater(engine::Component& owner, engine::Ref<engine::SceneObject> item, double seconds);
};
