// The thrown knife: rises straight up a fixed distance each physics step until its
// 2-D collider meets a segment's trigger, then sticks in that segment and turns with it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace KnifeHit {

class Knife : public engine::Component, public engine::TriggerListener2D {
 public:
  float speed = 0.4f;  // world units per physics step, not scaled by time
  bool move = true;

  static void Describe(engine::ClassBuilder<Knife>& c);

  engine::Routine MoveRoutine();
  void HitTarget();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace KnifeHit
