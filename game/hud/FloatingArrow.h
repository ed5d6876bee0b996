// FloatingArrow: makes a world-space arrow bob up and down for ever, on the
// engine's tweens.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FloatingArrow : public engine::Component {
 public:
  float floatDistance = 0.5f;  // world units straight up
  float floatDuration = 1.5f;  // seconds each way [Limit: > 0]

  static void Describe(engine::ClassBuilder<FloatingArrow>& c);

  void Start() override;

 private:
  void Lift(float height);

  engine::Vector3 _restLocal;  // where it hangs from its holder, before the bob
  float _lift = 0;             // world units above that
};
