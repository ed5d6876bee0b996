// RotateByTouch: a horizontal swipe of one finger spins the object about the vertical
// axis; let go in motion, it coasts and slows to a stop. Two fingers leave it coasting.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/MouseFinger.h"

class RotateByTouch : public engine::Component {
 public:
  static constexpr float STOP_SPEED = 0.01f;  // degrees per second at or below which coasting ends

  float rotationSpeed = 0.2f;  // degrees per pixel of finger movement
  float inertiaDamping = 5;    // per second [>= 0]: share of the speed lost each second
  float currentVelocity = 0;   // degrees per second
  bool isDragging = false;

  static void Describe(engine::ClassBuilder<RotateByTouch>& c);

  void Update() override;
  void ApplyRotation(float delta);

 private:
  minigames::MouseFinger _fingers;
};
