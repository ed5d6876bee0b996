// FallGuard: the last guard of a level against a way out of the world. A body that
// falls more than FallDistance below the lowest floor is put back where it started.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"

class FallGuard : public engine::Component {
 public:
  float LowestFloor = 0;    // height of the level's lowest floor, metres
  float FallDistance = 20;  // metres below it [> 0]

  static void Describe(engine::ClassBuilder<FallGuard>& c);

  void Start() override;
  void Update() override;

  engine::Vector3 StartPoint() const { return _startPoint; }

 private:
  engine::Vector3 _startPoint;
};
