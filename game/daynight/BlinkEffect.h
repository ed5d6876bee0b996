// BlinkEffect: makes an object's emissive colour pulse between two colours,
// start to end and back, the pace set by `speed` (1: one way per second).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class BlinkEffect : public engine::Component {
 public:
  static constexpr double DISABLE_DELAY_SECONDS = 0.5;

  engine::Color startColor{1, 1, 1, 1};
  engine::Color endColor{0, 0, 0, 1};
  float speed = 1;                        // ping-pongs per second of game time, one way each [Limit: >= 0]
  engine::Ref<engine::MeshRenderer> ren;  // the first renderer on the object or its children, found at creation

  static void Describe(engine::ClassBuilder<BlinkEffect>& c);

  void Awake() override;
  void Update() override;

  // Rests the colour at startColor, then switches the pulse off half a second later.
  void Disable();

  // 0 at start colour, 1 at end colour, for a game time and speed.
  static float PingPong(double time, float speed);

 private:
  engine::Material* a() const;  // the renderer's own material
  engine::Routine SwitchOffLater();
};
